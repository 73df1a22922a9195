#include "lobeset_web.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"
#include "base/quoted_name.h"
#include "conversion/folder_listing.h"
#include "impedance/calibration_table.h"
#include "page_session.h"
#include "page_values.h"
#include "plot_points.h"
#include "preview/preview_texts.h"
#include "profile/stored_calibration.h"
#include "touchstone/output_format.h"

using emscripten::val;
using namespace lobeset;
using namespace lobeset::web;

extern "C" {

EMSCRIPTEN_KEEPALIVE int lobeset_convert(double size, const char* displayPath, const char* archiveName,
                                         const char* outputName) {
  PageSession& session = TheSession();
  session.conversion = ConvertArchive(session, size, displayPath, archiveName, outputName);
  return session.conversion->message.empty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lobeset_batch_convert(int job, double size) {
  return ConvertBatchEntry(TheSession(), static_cast<std::size_t>(job), size) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lobeset_open(double size, const char* displayPath) {
  PageSession& session = TheSession();
  session.sweep = OpenArchive(session, size, displayPath);
  return session.sweep->status.ok() ? 1 : 0;
}

}  // extern "C"

namespace {

val Array(const std::vector<std::string>& texts) {
  val array = val::array();
  for (const std::string& text : texts) array.call<void>("push", text);
  return array;
}

// The texts of a JavaScript object of stored texts by key, as String()
// makes them; nullopt for a key the object has not of its own.
StoredTextLookup LookupIn(const val& texts) {
  return [texts](std::string_view key) -> std::optional<std::string> {
    const std::string name(key);
    if (!val::global("Object")["prototype"]["hasOwnProperty"].call<bool>("call", texts, name)) return std::nullopt;
    return val::global("String")(texts[name]).as<std::string>();
  };
}

int KindForUnnamed() { return TheSession().conversions.KindForArchiveNamingNone(); }

// Chooses the model for archives that name none (a kind), or none (-1): the
// current kind, carried over, as at start.
void SetAnalyzer(int kind) {
  TheSession().conversions.SetKindForUnnamed(IsValidKind(kind) ? std::optional<InstrumentKind>(kind) : std::nullopt);
}

int KindCount() { return kInstrumentKindCount; }
std::string KindName(int kind) { return std::string(DisplayName(kind)); }
int KindWithName(const std::string& name) { return KindWithDisplayName(name).value_or(-1); }

// The layout files are written in, as the command line and the settings
// name its parts: {file: "touchstone" | "csv", data: "ri" | "ma" | "db",
// parameter: "s" | "z", unit: "hz" | "khz" | "mhz" | "ghz", metadata}. A part
// missing or not known takes the default, so that a damaged stored choice
// still converts. Returns the layout in effect, in the same names.
val OutputFormatNames(const OutputFormat& format) {
  val names = val::object();
  names.set("file", std::string(NameOf(format.file)));
  names.set("data", std::string(NameOf(format.data)));
  names.set("parameter", std::string(NameOf(format.parameter)));
  names.set("unit", std::string(NameOf(format.unit)));
  names.set("metadata", format.metadata);
  return names;
}

template <typename T>
T PartNamed(const val& choices, const char* part, std::optional<T> (*named)(std::string_view), T fallback) {
  const val value = choices[part];
  if (!value.isString()) return fallback;
  return named(value.as<std::string>()).value_or(fallback);
}

val SetOutputFormat(const val& choices) {
  const OutputFormat defaults;
  OutputFormat format = defaults;
  format.file = PartNamed(choices, "file", &FileKindNamed, defaults.file);
  format.data = PartNamed(choices, "data", &TouchstoneDataNamed, defaults.data);
  format.parameter = PartNamed(choices, "parameter", &NetworkParameterNamed, defaults.parameter);
  format.unit = PartNamed(choices, "unit", &FrequencyUnitNamed, defaults.unit);
  format.metadata = choices["metadata"].isTrue();
  TheSession().conversions.SetFormat(format);
  return OutputFormatNames(format);
}

// The calibration records in the order the desktop reads its profile:
// [{key, integer, quantity, kind, unit}], `kind` -1 for the single values.
val CalibrationKeys() {
  val keys = val::array();
  for (const CalibrationRecord& record : CalibrationRecords()) {
    val entry = val::object();
    entry.set("key", record.Key());
    entry.set("integer", record.IsInteger());
    entry.set("quantity", std::string(QuantityName(record.quantity)));
    entry.set("kind", record.IsPerKind() ? record.kind : -1);
    entry.set("unit", std::string(UnitOf(record.quantity)));
    keys.call<void>("push", entry);
  }
  return keys;
}

// How `kind`'s formulas use each quantity, by its name ({Ccon:
// "whileCompensating", Rdown: "never", ...}).
val CalibrationUseBy(int kind) {
  val uses = val::object();
  for (int q = 0; q <= static_cast<int>(CalibrationQuantity::Uopen); ++q) {
    const auto quantity = static_cast<CalibrationQuantity>(q);
    const CalibrationUse use = UseBy(kind, quantity);
    uses.set(std::string(QuantityName(quantity)), use == CalibrationUse::Always              ? "always"
                                                  : use == CalibrationUse::WhileCompensating ? "whileCompensating"
                                                                                             : "never");
  }
  return uses;
}

// Whether each switch in effect (the integer records) is on, by key.
val CalibrationSwitches() {
  const CalibrationValues& values = TheSession().conversions.Calibration();
  val switches = val::object();
  for (const CalibrationRecord& record : CalibrationRecords()) {
    if (record.IsInteger()) switches.set(record.Key(), RecordValue(values, record) != 0);
  }
  return switches;
}

// Sets the calibration from stored texts by key ({CconQZ11: "3.5", ...}),
// read as the desktop reads its profile; a key not there takes its
// default. Returns the texts a profile keeps for the values, by key: as the
// desktop writes them back, a number beyond the range of a double as it was
// written ("1e999"), never more than the number.
val SetCalibration(const val& texts) {
  const StoredCalibration read = ReadStoredCalibration(LookupIn(texts));
  TheSession().conversions.SetCalibration(read.values);
  val kept = val::object();
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) kept.set(records[i].Key(), read.keptTexts[i]);
  return kept;
}

// The warnings of the values in effect that cannot make a valid Touchstone
// file, in the profile's order, each naming the text stored for it in
// `texts` (the value's own for a key not there).
val CalibrationWarningsFor(const val& texts) {
  return Array(CalibrationWarnings(TheSession().conversions.Calibration(), LookupIn(texts)));
}

// The last lobeset_convert's result: {ok, message, kind, kindNamed, notice}.
val TakeConversion() {
  PageSession& session = TheSession();
  const PageConversion conversion = session.conversion.value_or(PageConversion{});
  session.conversion.reset();
  val result = val::object();
  result.set("ok", conversion.message.empty());
  result.set("message", conversion.message);
  result.set("kind", conversion.kind);
  result.set("kindNamed", conversion.kindNamed);
  result.set("notice", conversion.notice);
  return result;
}

// Starts a batch of list entries [{name, path, isFolder}]; returns the name
// of each entry's file.
val BeginBatchOf(const val& entries) {
  std::vector<BatchEntry> list;
  const auto count = entries["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    const val entry = entries[i];
    list.push_back({entry["name"].as<std::string>(), entry["path"].as<std::string>(), entry["isFolder"].as<bool>()});
  }
  PageSession& session = TheSession();
  BeginBatch(session, list);
  std::vector<std::string> names;
  for (const BatchJob& job : session.batch->jobs) names.push_back(job.outputPath);
  return Array(names);
}

// Entry `job` after lobeset_batch_convert: {failure ("" unless it failed),
// replaced (the earlier entry whose file its file replaced, or -1)}.
val BatchEntryResult(int job) {
  const PageBatch& batch = *TheSession().batch;
  val result = val::object();
  result.set("failure", batch.failures.at(static_cast<std::size_t>(job)));
  result.set("replaced", batch.replaced.at(static_cast<std::size_t>(job)));
  return result;
}

// The batch's end: {files: the entries whose files it leaves, in the order
// they were last written; statusText: what the desktop's status bar shows
// ("Well Done!" or "Something went wrong", then the first overwrite
// notice, if any)}. The batch is over.
val EndBatch() {
  PageSession& session = TheSession();
  val result = val::object();
  val files = val::array();
  if (session.batch) {
    for (const std::size_t job : session.batch->overwrites->Holders()) files.call<void>("push", static_cast<int>(job));
    result.set("statusText", session.batch->statusText);
  } else {
    result.set("statusText", std::string(kBatchSucceededText));
  }
  result.set("files", files);
  session.batch.reset();
  return result;
}

// A copy of `values` in a new typed array of JavaScript's.
template <typename T>
val TypedArray(const char* type, const std::vector<T>& values) {
  return val::global(type).new_(emscripten::typed_memory_view(values.size(), values.data()));
}

// The plotted points' quantities, one typed array each.
val PlotColumns(const std::vector<PreviewPoint>& points, const std::vector<std::size_t>& plotted) {
  val plot = val::object();
  std::vector<std::int32_t> index(plotted.begin(), plotted.end());
  plot.set("index", TypedArray("Int32Array", index));
  constexpr std::pair<const char*, double PreviewPoint::*> kColumns[] = {{"frequencyMHz", &PreviewPoint::frequencyMHz},
                                                                         {"R", &PreviewPoint::R},
                                                                         {"X", &PreviewPoint::X},
                                                                         {"s11Re", &PreviewPoint::s11Re},
                                                                         {"s11Im", &PreviewPoint::s11Im},
                                                                         {"gamma", &PreviewPoint::gamma},
                                                                         {"swr", &PreviewPoint::swr},
                                                                         {"returnLossDb", &PreviewPoint::returnLossDb}};
  std::vector<double> column(plotted.size());
  for (const auto& [name, quantity] : kColumns) {
    for (std::size_t k = 0; k < plotted.size(); ++k) column[k] = points[plotted[k]].*quantity;
    plot.set(name, TypedArray("Float64Array", column));
  }
  return plot;
}

val FailedSweep(const Status& status) {
  val result = val::object();
  result.set("ok", false);
  result.set("message", Message(status));
  return result;
}

// Keeps a sweep the page shows for what it asks of it later
// (preview_bindings.cpp): its id and frequency span go into `shown`. Without
// room for that it is shown all the same, with no id.
void KeepShown(PageSession& session, PageSweep&& sweep, std::optional<SweepPreview>&& viewed, val& shown) {
  try {
    const int id = session.viewed.Keep(std::move(sweep.name), std::move(sweep.preview), std::move(viewed));
    shown.set("id", id);
    const ViewedSweep& kept = *session.viewed.Find(id);
    if (!kept.byFrequency.empty()) {
      shown.set("lowMHz", kept.preview.points[kept.byFrequency.front()].frequencyMHz);
      shown.set("highMHz", kept.preview.points[kept.byFrequency.back()].frequencyMHz);
    }
  } catch (const std::bad_alloc&) {
    // Shown without an id: the page offers no markers, pins or CSV for it.
  }
}

// The last lobeset_open's preview, its points thinned for `columns` pixel
// columns (src/lobeset_core.js describes the object).
val TakeSweep(int columns) {
  PageSession& session = TheSession();
  PageSweep sweep = std::move(session.sweep).value_or(PageSweep{});
  session.sweep.reset();
  try {
    if (!sweep.status.ok()) return FailedSweep(sweep.status);
    // Shown through the page's feed line and reference (viewed_sweeps.h).
    std::optional<SweepPreview> viewed = session.viewed.ViewOf(sweep.preview);
    val result = PreviewObject(viewed ? *viewed : sweep.preview, sweep.description, columns);
    // Kept for what the page asks of it while it shows it (preview_bindings.cpp).
    KeepShown(session, std::move(sweep), std::move(viewed), result);
    return result;
  } catch (const std::bad_alloc&) {
    // No room for the plotted points: refused as an archive too large for
    // the page's memory is.
    return FailedSweep(Status::Failure(ErrorCode::FailedToOpenDocument));
  }
}

}  // namespace

val lobeset::web::PreviewObject(const SweepPreview& preview, const std::string& description, int columns) {
  val result = val::object();
  result.set("ok", true);
  result.set("message", std::string());
  result.set("description", description);
  result.set("kind", preview.kind);
  result.set("kindName", KindName(preview.kind));
  result.set("kindNamed", preview.kindNamedByArchive);
  result.set("referenceOhms", preview.referenceOhms);
  result.set("pointCount", static_cast<double>(preview.points.size()));
  const auto minimum = preview.minimumSwrIndex;
  result.set("minimum", minimum ? PointObject(preview.points[*minimum], *minimum) : val::null());
  result.set("bands", BandsArray(preview.swrBands));
  const std::vector<std::size_t> plotted =
      PlottedPoints(preview.points, minimum, columns > 0 ? static_cast<std::size_t>(columns) : kDefaultPlotColumns);
  result.set("plot", PlotColumns(preview.points, plotted));
  const int decimals = texts::FrequencyDecimals(preview);
  val shown = val::object();
  shown.set("analyzer", texts::AnalyzerText(preview));
  shown.set("minimum", texts::MinimumSwrText(preview));
  shown.set("bands", texts::SwrBandText(preview));
  shown.set("undefined", texts::UndefinedPointsText(preview));
  shown.set("minimumReadout", minimum ? texts::CursorText(preview.points[*minimum], decimals) : std::string());
  result.set("texts", shown);
  val readouts = val::array();
  for (const std::size_t i : plotted) readouts.call<void>("push", texts::CursorText(preview.points[i], decimals));
  result.set("readouts", readouts);
  return result;
}

namespace {

// The desktop's list order of two names: negative, 0 or positive.
bool IsListedInFolder(const std::string& name) { return IsArchiveName(name); }

int CompareNames(const std::string& a, const std::string& b) {
  if (ArchiveNameLess(a, b)) return -1;
  return ArchiveNameLess(b, a) ? 1 : 0;
}

// The file's name for a list entry in the session's layout ("a.b.lobeset"
// -> "a.b.s1p", or "a.b.csv").
std::string OutputName(const std::string& entryName) {
  return OutputFileName(entryName, FileExtension(TheSession().conversions.Format().file));
}

// The text of a file error: cause "notFound", "folder" (access denied) or
// anything else (an unknown error).
std::string FileErrorMessage(const std::string& cause, const std::string& path) {
  const FileErrorCause fileCause = cause == "notFound" ? FileErrorCause::FileNotFound
                                   : cause == "folder" ? FileErrorCause::AccessDenied
                                                       : FileErrorCause::Generic;
  return FileErrorText(fileCause, path);
}

// A name as failure texts show it: unchanged, or quoted when it holds
// control characters ("'zz'$'\r''.lobeset'").
std::string QuoteName(const std::string& name) { return QuoteIfUnprintable(name); }

}  // namespace

EMSCRIPTEN_BINDINGS(lobeset) {
  emscripten::function("kindForUnnamed", &KindForUnnamed);
  emscripten::function("setAnalyzer", &SetAnalyzer);
  emscripten::function("kindCount", &KindCount);
  emscripten::function("kindName", &KindName);
  emscripten::function("kindWithName", &KindWithName);
  emscripten::function("setOutputFormat", &SetOutputFormat);
  emscripten::function("calibrationKeys", &CalibrationKeys);
  emscripten::function("setCalibration", &SetCalibration);
  emscripten::function("calibrationWarnings", &CalibrationWarningsFor);
  emscripten::function("calibrationUseBy", &CalibrationUseBy);
  emscripten::function("calibrationSwitches", &CalibrationSwitches);
  emscripten::function("takeConversion", &TakeConversion);
  emscripten::function("beginBatch", &BeginBatchOf);
  emscripten::function("batchEntry", &BatchEntryResult);
  emscripten::function("endBatch", &EndBatch);
  emscripten::function("takeSweep", &TakeSweep);
  emscripten::function("compareNames", &CompareNames);
  emscripten::function("isArchiveName", &IsListedInFolder);
  emscripten::function("outputName", &OutputName);
  emscripten::function("fileErrorMessage", &FileErrorMessage);
  emscripten::function("quoteName", &QuoteName);
}
