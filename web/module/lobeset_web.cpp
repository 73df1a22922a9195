#include "lobeset_web.h"

#include <emscripten/emscripten.h>

#include <array>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "archive/archive_reader.h"
#include "base/file_error.h"
#include "base/quoted_name.h"
#include "base/status.h"
#include "conversion/archive_conversion.h"
#include "conversion/batch.h"
#include "conversion/batch_outputs.h"
#include "conversion/conversion_notices.h"
#include "conversion/folder_listing.h"
#include "conversion/session.h"
#include "preview/preview_texts.h"
#include "profile/stored_calibration.h"
#include "preview/sweep_preview.h"
#include "page_streams.h"
#include "impedance/calibration_table.h"
#include "touchstone/output_format.h"

using namespace lobeset;

// The front end's session: what the desktop app and lobeset2s1p own for a run.
struct LobesetSession {
  ConversionSession conversions;
};

struct LobesetConversion {
  std::string message;  // empty when converted
  InstrumentKind kind = 0;
  bool kindNamed = false;
  std::string notice;   // about points that could not be computed; empty when there are none
};

// The page's batch: the list entries' jobs, planned as the desktop's Convert
// plans them, and what the engine has said of each so far.
struct LobesetBatch {
  std::string extension;         // of the session's format when the batch began
  std::vector<BatchJob> jobs;    // name: the list entry; input: its path; output: the file's name
  std::vector<bool> isFolder;    // per job
  std::vector<std::string> failures;  // per job: "" unless it failed
  std::vector<int> replaced;          // per job: the earlier job whose file it replaced, or -1
  BatchResult result;
  std::optional<OutputOverwrites> overwrites;  // from the first conversion on
  std::vector<std::string> pointNotices;       // converted archives with points that could not be computed
  std::string statusText;
};

struct LobesetSweep {
  Status status;
  std::string message;
  std::string description;
  SweepPreview preview;
  std::vector<std::array<double, 4>> bands;
  // The texts the desktop's preview shows beside its plots, in MHz.
  int frequencyDecimals = 6;
  std::string analyzerText, minimumText, bandText, undefinedText, minimumReadout;
  std::string cursorTexts;  // the last lobeset_sweep_cursor_texts answer
};

// The page reads the points as rows of eight doubles.
static_assert(sizeof(PreviewPoint) == 8 * sizeof(double) && std::is_standard_layout_v<PreviewPoint>);

namespace {

std::string& ScratchText() {
  static std::string text;
  return text;
}

const CalibrationRecord& RecordAt(int index) { return CalibrationRecords()[static_cast<std::size_t>(index)]; }

// One archive the page reads into a file handed to it as it is written, with
// the engine of the desktop's Convert and of lobeset2s1p. The session
// carries the kind from one archive to the next as through one batch: it is
// settled once the description has been read.
StreamedConversion ConvertPageArchive(ConversionSession& carried, double size, const char* displayPath,
                                      const char* archiveName, const char* outputName) {
  StreamedConversion result;
  try {
    const web::PageArchiveSource archive(static_cast<std::uint64_t>(size), displayPath);
    web::PageOutputSink output(outputName);
    if (Status present = archive.CheckPresent(); !present.ok()) {
      result.readStatus = std::move(present);
      return result;
    }
    result = ConvertArchiveToSink(
        archive, archiveName, output,
        [&carried](std::optional<InstrumentKind> named) { return carried.SettleKind(named); },
        carried.Calibration(), carried.Format());
    if (result.ok()) result.writeStatus = output.Flush();
  } catch (const std::bad_alloc&) {
    // Not even the reader's and writer's buffers fit in the page's memory.
    result.readStatus = Status::Failure(ErrorCode::FailedToOpenDocument);
  }
  return result;
}

std::string FailureText(const StreamedConversion& result) {
  if (!result.readStatus.ok()) return Message(result.readStatus);
  if (!result.writeStatus.ok()) return Message(result.writeStatus);
  return {};
}

Result<std::optional<std::string>> ReadDescription(const ByteSource& source) {
  ArchiveReader reader(source);
  if (Result<std::uint64_t> header = reader.Header(); !header.ok()) return std::move(header).status();
  return reader.Description();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE LobesetSession* lobeset_session_new(void) { return new (std::nothrow) LobesetSession; }
EMSCRIPTEN_KEEPALIVE void lobeset_session_free(LobesetSession* session) { delete session; }
EMSCRIPTEN_KEEPALIVE int lobeset_session_kind(const LobesetSession* session) {
  return session->conversions.KindForArchiveNamingNone();
}

EMSCRIPTEN_KEEPALIVE void lobeset_session_set_analyzer(LobesetSession* session, int kind) {
  session->conversions.SetKindForUnnamed(IsValidKind(kind) ? std::optional<InstrumentKind>(kind) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE int lobeset_kind_count(void) { return kInstrumentKindCount; }

EMSCRIPTEN_KEEPALIVE int lobeset_kind_with_name(const char* name) {
  return KindWithDisplayName(name ? name : "").value_or(-1);
}

EMSCRIPTEN_KEEPALIVE int lobeset_calibration_count(void) { return static_cast<int>(CalibrationRecords().size()); }

EMSCRIPTEN_KEEPALIVE const char* lobeset_calibration_key(int index) {
  ScratchText() = RecordAt(index).Key();
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_calibration_is_integer(int index) { return RecordAt(index).IsInteger() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int lobeset_session_set_calibration(LobesetSession* session, const char* key, const char* text) {
  for (const CalibrationRecord& record : CalibrationRecords()) {
    if (record.Key() != key) continue;
    CalibrationValues values = session->conversions.Calibration();
    ApplyStoredText(values, record, text ? std::optional<std::string_view>(text) : std::nullopt);
    session->conversions.SetCalibration(values);
    return 1;
  }
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_session_calibration_warning(const LobesetSession* session, int index,
                                                                     const char* storedText) {
  ScratchText() = UnusableValueWarning(session->conversions.Calibration(), RecordAt(index),
                                            storedText ? std::optional<std::string_view>(storedText) : std::nullopt);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE void lobeset_session_reset_calibration(LobesetSession* session) {
  session->conversions.SetCalibration(EffectiveDefaults());
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_session_calibration_text(const LobesetSession* session, int index,
                                                                  const char* storedText) {
  ScratchText() = ValueText(session->conversions.Calibration(), RecordAt(index),
                                 storedText ? std::optional<std::string_view>(storedText) : std::nullopt);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE LobesetConversion* lobeset_session_convert(LobesetSession* session, double size,
                                                                const char* displayPath, const char* archiveName,
                                                                const char* outputName) {
  auto* conversion = new (std::nothrow) LobesetConversion;
  if (conversion == nullptr) return nullptr;
  const StreamedConversion result = ConvertPageArchive(session->conversions, size, displayPath, archiveName, outputName);
  conversion->message = FailureText(result);
  ConversionSession& carried = session->conversions;
  conversion->kind = result.ok() ? result.kindUsed : carried.KindForArchiveNamingNone();
  conversion->kindNamed = result.ok() && result.namedKind.has_value();
  if (result.ok() && result.notComputedCount != 0) {
    conversion->notice =
        NotComputedPointsNotice(displayPath, result.notComputedCount, result.pointCount, result.namedKind.has_value(),
                                carried.Format());
  }
  return conversion;
}

EMSCRIPTEN_KEEPALIVE int lobeset_conversion_ok(const LobesetConversion* c) { return c->message.empty() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* lobeset_conversion_message(const LobesetConversion* c) { return c->message.c_str(); }
EMSCRIPTEN_KEEPALIVE int lobeset_conversion_kind(const LobesetConversion* c) { return c->kind; }
EMSCRIPTEN_KEEPALIVE int lobeset_conversion_kind_named(const LobesetConversion* c) { return c->kindNamed ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* lobeset_conversion_notice(const LobesetConversion* c) { return c->notice.c_str(); }
EMSCRIPTEN_KEEPALIVE void lobeset_conversion_free(LobesetConversion* c) { delete c; }

EMSCRIPTEN_KEEPALIVE LobesetBatch* lobeset_batch_new(const LobesetSession* session) {
  auto* batch = new (std::nothrow) LobesetBatch;
  if (batch == nullptr) return nullptr;
  batch->extension = FileExtension(session->conversions.Format().file);
  batch->statusText = kBatchSucceededText;  // of a batch with nothing in it
  return batch;
}

EMSCRIPTEN_KEEPALIVE void lobeset_batch_add(LobesetBatch* batch, const char* name, const char* path, int isFolder) {
  batch->jobs.push_back({name, path, OutputFileName(name, batch->extension)});
  batch->isFolder.push_back(isFolder != 0);
  batch->failures.emplace_back();
  batch->replaced.push_back(-1);
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_batch_output_name(const LobesetBatch* batch, int job) {
  return batch->jobs[static_cast<std::size_t>(job)].outputPath.c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_batch_convert(LobesetSession* session, LobesetBatch* batch, int jobIndex,
                                               double size) {
  if (!batch->overwrites) {
    // A download has no file system: its files are told apart by their
    // names, and every list entry is an archive of its own.
    std::vector<std::string> archives;
    for (std::size_t i = 0; i < batch->jobs.size(); ++i) archives.push_back(std::to_string(i));
    batch->overwrites.emplace(std::move(archives));
  }
  const std::size_t i = static_cast<std::size_t>(jobIndex);
  const BatchJob& job = batch->jobs[i];
  // A folder named like an archive is refused as the desktop's reader
  // refuses anything but a regular file, without being read.
  std::string& failure = batch->failures[i];
  if (batch->isFolder[i]) {
    failure = FileErrorText(FileErrorCause::AccessDenied, job.inputPath);
  } else {
    const StreamedConversion converted = ConvertPageArchive(session->conversions, size, job.inputPath.c_str(),
                                                            job.name.c_str(), job.outputPath.c_str());
    failure = FailureText(converted);
    if (failure.empty() && converted.notComputedCount != 0) {
      batch->pointNotices.push_back(NotComputedPointsNotice(job.inputPath, converted.notComputedCount,
                                                            converted.pointCount, converted.namedKind.has_value(),
                                                            session->conversions.Format()));
    }
  }
  BatchResult& result = batch->result;
  if (failure.empty()) {
    result.convertedIndices.push_back(i);
    if (const auto earlier = batch->overwrites->Converted(i, job.outputPath, job.outputPath)) {
      result.overwrites.push_back({i, *earlier});
      batch->replaced[i] = static_cast<int>(*earlier);
    }
  } else {
    result.failedNames.push_back(job.name);
  }
  result.resultText = result.ok() ? kBatchSucceededText : kBatchFailedText;
  batch->statusText = BatchStatusText(result, batch->jobs, batch->pointNotices);
  return failure.empty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_batch_failure(const LobesetBatch* batch, int job) {
  return batch->failures[static_cast<std::size_t>(job)].c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_batch_replaced(const LobesetBatch* batch, int job) {
  return batch->replaced[static_cast<std::size_t>(job)];
}

EMSCRIPTEN_KEEPALIVE int lobeset_batch_file_count(const LobesetBatch* batch) {
  return batch->overwrites ? static_cast<int>(batch->overwrites->Holders().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int lobeset_batch_file_job(const LobesetBatch* batch, int index) {
  return static_cast<int>(batch->overwrites->Holders()[static_cast<std::size_t>(index)]);
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_batch_status_text(const LobesetBatch* batch) {
  return batch->statusText.c_str();
}

EMSCRIPTEN_KEEPALIVE void lobeset_batch_free(LobesetBatch* batch) { delete batch; }

EMSCRIPTEN_KEEPALIVE LobesetSweep* lobeset_session_open(const LobesetSession* session, double size,
                                                         const char* displayPath) {
  auto* sweep = new (std::nothrow) LobesetSweep;
  if (sweep == nullptr) return nullptr;
  try {
    // The records stream through the preview a run at a time; the
    // description is read again afterwards, a few bytes at the end.
    const web::PageArchiveSource source(static_cast<std::uint64_t>(size), displayPath);
    Status present = source.CheckPresent();
    Result<SweepPreview> preview = present.ok() ? LoadSweepPreview(source, session->conversions.KindForArchiveNamingNone(),
                                                                   session->conversions.Calibration())
                                                : Result<SweepPreview>(std::move(present));
    std::optional<std::string> description;
    if (preview.ok()) {
      Result<std::optional<std::string>> read = ReadDescription(source);
      if (read.ok()) {
        description = std::move(read).value();
      } else {
        preview = std::move(read).status();  // the file went away meanwhile
      }
    }
    sweep->status = preview.status();
    if (preview.ok()) {
      if (description) sweep->description = description->substr(0, description->find('\0'));
      sweep->preview = std::move(preview).value();
      for (const SwrBand& band : sweep->preview.swrBands) {
        sweep->bands.push_back({static_cast<double>(band.first), static_cast<double>(band.last), band.lowMHz,
                                band.highMHz});
      }
      const SweepPreview& shown = sweep->preview;
      sweep->frequencyDecimals = texts::FrequencyDecimals(shown);
      sweep->analyzerText = texts::AnalyzerText(shown);
      sweep->minimumText = texts::MinimumSwrText(shown);
      sweep->bandText = texts::SwrBandText(shown);
      sweep->undefinedText = texts::UndefinedPointsText(shown);
      if (shown.minimumSwrIndex) {
        sweep->minimumReadout = texts::CursorText(shown.points[*shown.minimumSwrIndex], sweep->frequencyDecimals);
      }
    }
  } catch (const std::bad_alloc&) {
    // The points of a preview are held in memory; an archive too large for
    // the page's is refused as the desktop refuses one too large for the
    // machine's.
    sweep->status = Status::Failure(ErrorCode::FailedToOpenDocument);
    sweep->preview = {};
    sweep->bands = {};
  }
  sweep->message = Message(sweep->status);
  return sweep;
}

EMSCRIPTEN_KEEPALIVE int lobeset_sweep_ok(const LobesetSweep* s) { return s->status.ok() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_message(const LobesetSweep* s) { return s->message.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_description(const LobesetSweep* s) { return s->description.c_str(); }
EMSCRIPTEN_KEEPALIVE int lobeset_sweep_kind(const LobesetSweep* s) { return s->preview.kind; }
EMSCRIPTEN_KEEPALIVE int lobeset_sweep_kind_named(const LobesetSweep* s) { return s->preview.kindNamedByArchive ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double lobeset_sweep_reference_ohms(const LobesetSweep* s) { return s->preview.referenceOhms; }
EMSCRIPTEN_KEEPALIVE std::size_t lobeset_sweep_point_count(const LobesetSweep* s) { return s->preview.points.size(); }
EMSCRIPTEN_KEEPALIVE const double* lobeset_sweep_points(const LobesetSweep* s) {
  return reinterpret_cast<const double*>(s->preview.points.data());
}
EMSCRIPTEN_KEEPALIVE long lobeset_sweep_minimum_index(const LobesetSweep* s) {
  return s->preview.minimumSwrIndex ? static_cast<long>(*s->preview.minimumSwrIndex) : -1;
}
EMSCRIPTEN_KEEPALIVE std::size_t lobeset_sweep_band_count(const LobesetSweep* s) { return s->bands.size(); }
EMSCRIPTEN_KEEPALIVE const double* lobeset_sweep_band(const LobesetSweep* s, std::size_t band) {
  return s->bands[band].data();
}
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_analyzer_text(const LobesetSweep* s) { return s->analyzerText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_minimum_text(const LobesetSweep* s) { return s->minimumText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_band_text(const LobesetSweep* s) { return s->bandText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_undefined_text(const LobesetSweep* s) { return s->undefinedText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_minimum_readout(const LobesetSweep* s) {
  return s->minimumReadout.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* lobeset_sweep_cursor_texts(LobesetSweep* s, const std::int32_t* indices,
                                                            std::size_t count) {
  s->cursorTexts.clear();
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (i != 0) s->cursorTexts += '\n';
      s->cursorTexts += texts::CursorText(s->preview.points.at(static_cast<std::size_t>(indices[i])),
                                          s->frequencyDecimals);
    }
  } catch (const std::bad_alloc&) {
    s->cursorTexts.clear();  // no readout rather than no module
  }
  return s->cursorTexts.c_str();
}
EMSCRIPTEN_KEEPALIVE void lobeset_sweep_free(LobesetSweep* s) { delete s; }

EMSCRIPTEN_KEEPALIVE const char* lobeset_kind_name(int kind) {
  ScratchText() = DisplayName(kind);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE int lobeset_compare_names(const char* a, const char* b) {
  if (ArchiveNameLess(a, b)) return -1;
  return ArchiveNameLess(b, a) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_output_name(const char* entryName) {
  ScratchText() = OutputFileName(entryName);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_file_error_message(int cause, const char* path) {
  const FileErrorCause fileCause = cause == 1   ? FileErrorCause::FileNotFound
                                   : cause == 2 ? FileErrorCause::AccessDenied
                                                : FileErrorCause::Generic;
  ScratchText() = FileErrorText(fileCause, path);
  return ScratchText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lobeset_quote_name(const char* name) {
  ScratchText() = QuoteIfUnprintable(name);
  return ScratchText().c_str();
}

}  // extern "C"
