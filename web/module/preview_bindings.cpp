// What the page asks of the sweeps it shows (viewed_sweeps.h), bound with
// embind: every sweep read at the cursor, the markers' rows, the marker
// searches and the sweep as a CSV file. The values and texts are the core's,
// as the desktop's preview shows them.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conversion/batch.h"
#include "page_session.h"
#include "page_values.h"
#include "preview/comparison_texts.h"
#include "preview/marker_measures.h"
#include "preview/preview_texts.h"
#include "preview/sweep_csv.h"
#include "touchstone/output_format.h"

using emscripten::val;

namespace lobeset::web {

val PointObject(const PreviewPoint& p, std::size_t index) {
  val point = val::object();
  point.set("index", static_cast<double>(index));
  point.set("frequencyMHz", p.frequencyMHz);
  point.set("R", p.R);
  point.set("X", p.X);
  point.set("s11Re", p.s11Re);
  point.set("s11Im", p.s11Im);
  point.set("gamma", p.gamma);
  point.set("swr", p.swr);
  point.set("returnLossDb", p.returnLossDb);
  return point;
}

val BandsArray(std::span<const SwrBand> bands) {
  val array = val::array();
  for (const SwrBand& band : bands) {
    val entry = val::object();
    entry.set("first", static_cast<double>(band.first));
    entry.set("last", static_cast<double>(band.last));
    entry.set("lowMHz", band.lowMHz);
    entry.set("highMHz", band.highMHz);
    array.call<void>("push", entry);
  }
  return array;
}

val ReadoutObject(const texts::PointReadout& r) {
  val readout = val::object();
  readout.set("frequency", r.frequency);
  readout.set("swr", r.swr);
  readout.set("returnLoss", r.returnLoss);
  readout.set("impedance", r.impedance);
  readout.set("magnitude", r.magnitude);
  readout.set("element", r.element);
  readout.set("q", r.q);
  readout.set("parallel", r.parallel);
  readout.set("parallelElement", r.parallelElement);
  return readout;
}

namespace {

const ViewedSweep* Viewed(int id) { return TheSession().viewed.Find(id); }

std::vector<int> Ids(const val& ids) { return emscripten::vecFromJSArray<int>(ids); }

// Keeps the sweeps of `ids` (the previewed and the pinned ones) and lets
// every other go.
void KeepSweeps(const val& ids) { TheSession().viewed.Retain(Ids(ids)); }

// Every sweep of `ids` at `mhz`, with the previewed sweep's frequency
// decimals: {header, columns, rows: [{id, name, readout (or null), absent}],
// table (as copied)}; null when the previewed sweep is not kept.
val CompareAt(const val& ids, double mhz, int previewedId) {
  const ViewedSweep* previewed = Viewed(previewedId);
  if (!previewed) return val::null();
  const std::string frequency = texts::FrequencyText(mhz, previewed->decimals);
  std::vector<texts::ComparedSweep> compared;
  val rows = val::array();
  for (const int id : Ids(ids)) {
    const ViewedSweep* sweep = Viewed(id);
    if (!sweep) continue;
    compared.push_back(texts::CompareSweepAt(sweep->name, sweep->Ordered(), sweep->preview, mhz, previewed->decimals));
    const texts::ComparedSweep& row = compared.back();
    val entry = val::object();
    entry.set("id", id);
    entry.set("name", row.name);
    entry.set("readout", row.readout ? ReadoutObject(*row.readout) : val::null());
    entry.set("absent", row.absent);
    rows.call<void>("push", entry);
  }
  val columns = val::array();
  for (const std::string& column : texts::ComparedColumns()) columns.call<void>("push", column);
  val result = val::object();
  result.set("header", texts::ComparedSweepHeader(frequency));
  result.set("columns", columns);
  result.set("rows", rows);
  result.set("table", texts::ComparedTable(frequency, compared));
  return result;
}

// The point of sweep `id` nearest `mhz` (sweep order), or -1.
double NearestPoint(int id, double mhz) {
  const ViewedSweep* sweep = Viewed(id);
  const std::optional<std::size_t> nearest = sweep ? NearestPointAt(sweep->Ordered(), mhz) : std::nullopt;
  return nearest ? static_cast<double>(*nearest) : -1;
}

// The markers on points `indices` of sweep `id`, each {index, point,
// readout, delta}: delta is its difference to the point `reference` (none
// for -1 or the reference itself: "").
val MarkerRows(int id, const val& indices, double reference) {
  val rows = val::array();
  const ViewedSweep* sweep = Viewed(id);
  if (!sweep) return rows;
  const auto& points = sweep->preview.points;
  const bool compared = reference >= 0 && reference < static_cast<double>(points.size());
  for (const double at : emscripten::vecFromJSArray<double>(indices)) {
    if (!(at >= 0 && at < static_cast<double>(points.size()))) continue;
    const auto index = static_cast<std::size_t>(at);
    val row = val::object();
    row.set("index", at);
    row.set("point", PointObject(points[index], index));
    row.set("readout", ReadoutObject(texts::ReadPoint(points[index], sweep->decimals)));
    const bool delta = compared && at != reference;
    row.set("delta", delta
                         ? texts::DeltaText(points[static_cast<std::size_t>(reference)], points[index], sweep->decimals)
                         : std::string());
    rows.call<void>("push", row);
  }
  return rows;
}

val IndexArray(const std::vector<std::size_t>& indices) {
  val array = val::array();
  for (const std::size_t i : indices) array.call<void>("push", static_cast<double>(i));
  return array;
}

// The points a marker search finds on sweep `id`: "minimumSwr",
// "maximumReturnLoss", "dips" (below `limit`) or "resonances" (X = 0).
val FindPoints(int id, const std::string& search, double limit) {
  const ViewedSweep* sweep = Viewed(id);
  if (!sweep) return val::array();
  const SweepPreview& preview = sweep->preview;
  const auto one = [](std::optional<std::size_t> point) {
    return point ? std::vector<std::size_t>{*point} : std::vector<std::size_t>{};
  };
  if (search == "minimumSwr") return IndexArray(one(MinimumSwrPoint(preview)));
  if (search == "maximumReturnLoss") return IndexArray(one(MaximumReturnLossPoint(preview)));
  if (search == "dips") return IndexArray(SwrDipPoints(preview, limit));
  if (search == "resonances") return IndexArray(ReactanceZeroPoints(preview));
  return val::array();
}

// The bands of sweep `id` where SWR stays at or below `limit`: {bands:
// [{first, last, lowMHz, highMHz}], text (SwrBandText at the limit)}; null
// for a sweep not kept.
val BandsAt(int id, double limit) {
  const ViewedSweep* sweep = Viewed(id);
  if (!sweep) return val::null();
  const std::vector<SwrBand> found = SwrBandsOf(sweep->preview, limit);
  val result = val::object();
  result.set("bands", BandsArray(found));
  result.set("text", texts::SwrBandText(sweep->preview, found, limit));
  return result;
}

// Sweep `id` as lobeset2s1p --format csv writes its archive: {name (the
// file's, as lobeset2s1p names it), text}; null for a sweep not kept.
val SweepCsvOf(int id) {
  const ViewedSweep* sweep = Viewed(id);
  if (!sweep) return val::null();
  val file = val::object();
  file.set("name", OutputFileName(sweep->name, FileExtension(FileKind::Csv)));
  file.set("text", SweepCsv(sweep->preview));
  return file;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_preview) {
  using namespace lobeset::web;
  emscripten::function("keepSweeps", &KeepSweeps);
  emscripten::function("compareAt", &CompareAt);
  emscripten::function("nearestPoint", &NearestPoint);
  emscripten::function("markerRows", &MarkerRows);
  emscripten::function("findPoints", &FindPoints);
  emscripten::function("bandsAt", &BandsAt);
  emscripten::function("sweepCsv", &SweepCsvOf);
}
