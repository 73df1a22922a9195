/*
 * Hands the sweep texts, worded as std::string by the texts functions, to the widgets as QString.
 * The per-point functions look their points up by index, turn the unit into a scale with ScaleOf,
 * let the core word the result and pass it through Text; no number is formatted here. Nothing is
 * kept between calls, so the caller brings the decimals that FrequencyDecimals worked out.
 */
#include "preview_readout.h"

#include "preview/preview_texts.h"

namespace lobeset::ui {
namespace {

texts::FrequencyScale ScaleOf(const FrequencyUnit& unit) { return {unit.name, unit.exponent}; }

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PointReadout ReadPoint(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit) {
  // at() checks the index, so one past the last point is not read as if it were a point.
  const texts::PointReadout point = texts::ReadPoint(preview.points.at(index), decimals, ScaleOf(unit));
  // The fields are filled by position and are all QString: two swapped here, or reordered in the
  // struct, would still compile and show under the wrong label.
  return {Text(point.frequency), Text(point.swr),       Text(point.returnLoss),
          Text(point.impedance), Text(point.magnitude), Text(point.element),
          Text(point.q),         Text(point.parallel),  Text(point.parallelElement)};
}

QString DeltaText(const SweepPreview& preview, std::size_t reference, std::size_t index, int decimals,
                  const FrequencyUnit& unit) {
  return Text(texts::DeltaText(preview.points.at(reference), preview.points.at(index), decimals, ScaleOf(unit)));
}

QString CursorText(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit) {
  return Text(texts::CursorText(preview.points.at(index), decimals, ScaleOf(unit)));
}

int FrequencyDecimals(const SweepPreview& preview) { return texts::FrequencyDecimals(preview); }

QString AnalyzerText(const SweepPreview& preview) { return Text(texts::AnalyzerText(preview)); }

QString EmptySweepText(const SweepPreview& preview) { return Text(texts::EmptySweepText(preview)); }

QString MinimumSwrText(const SweepPreview& preview, const FrequencyUnit& unit) {
  return Text(texts::MinimumSwrText(preview, ScaleOf(unit)));
}

QString SwrBandText(const SweepPreview& preview, const FrequencyUnit& unit) {
  return Text(texts::SwrBandText(preview, ScaleOf(unit)));
}

QString SwrBandText(const SweepPreview& preview, double limit, const FrequencyUnit& unit) {
  return Text(texts::SwrBandText(preview, limit, ScaleOf(unit)));
}

QString UndefinedPointsText(const SweepPreview& preview) { return Text(texts::UndefinedPointsText(preview)); }

}  // namespace lobeset::ui
