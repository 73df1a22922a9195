#include "distance_drawing.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/status.h"
#include "desktop/preview/preview_curves.h"
#include "preview/sweep_reflections.h"

namespace lobeset::ui {
namespace {

// The curve of `values` against `metres`. A chart draws a few thousand
// columns, and hands every point to the painter on every paint: a response
// of millions of samples keeps, per slice, only its lowest and highest
// sample, in order, which draws the same.
std::vector<QPointF> CurveOf(std::span<const double> metres, std::span<const double> values,
                             std::size_t slices = kCurveSlices) {
  std::vector<QPointF> curve;
  const std::size_t n = values.size();
  if (n <= 2 * slices) {
    curve.reserve(n);
    for (std::size_t i = 0; i < n; ++i) curve.emplace_back(metres[i], values[i]);
    return curve;
  }
  curve.reserve(2 * slices);
  for (std::size_t s = 0; s < slices; ++s) {
    const std::span<const double> slice = values.subspan(n * s / slices, n * (s + 1) / slices - n * s / slices);
    const auto [low, high] = std::ranges::minmax_element(slice);
    const auto first = static_cast<std::size_t>(std::min(low, high) - values.begin());
    const auto second = static_cast<std::size_t>(std::max(low, high) - values.begin());
    curve.emplace_back(metres[first], values[first]);
    if (second != first) curve.emplace_back(metres[second], values[second]);
  }
  return curve;
}

}  // namespace

DistanceDrawing DrawDistance(const SweepPreview& sweep, const DistanceOptions& options, bool step,
                             bool wholeRange) {
  DistanceDrawing drawing;
  Result<DistanceResponse> computed = [&] {
    const SweepReflections reflections = ReflectionsOf(sweep);
    return ComputeDistanceResponse(reflections.frequenciesHz, reflections.s11, options);
  }();
  if (!computed.ok()) {
    drawing.failure = QString::fromStdString(Message(computed.status()));
    return drawing;
  }
  DistanceResponse response = std::move(computed).value();
  // Band-pass has no step response: only the impulse's magnitude means anything.
  drawing.step = step && response.mode == DistanceMode::LowPass;
  const std::vector<double>& values = drawing.step ? response.step : response.impulse;
  // Before the reference plane lie only the window's spread and what folded back.
  const auto plane = static_cast<std::size_t>(
      std::ranges::find_if(response.distanceMetres, [](double metres) { return metres >= 0; }) -
      response.distanceMetres.begin());
  std::size_t end = response.distanceMetres.size();
  if (!wholeRange) {
    const double shown = FirstShownMetres(response);
    end = static_cast<std::size_t>(
        std::upper_bound(response.distanceMetres.begin() + static_cast<std::ptrdiff_t>(plane),
                         response.distanceMetres.end(), shown) -
        response.distanceMetres.begin());
  }
  drawing.curve = CurveOf(std::span(response.distanceMetres).subspan(plane, end - plane),
                          std::span(values).subspan(plane, end - plane));
  for (const ReflectionPeak& peak : response.reflections)
    drawing.peaks.emplace_back(peak.distanceMetres, values[peak.sample]);
  // Only the figures and reflections travel back to the window.
  response.distanceMetres = {};
  response.impulse = {};
  response.step = {};
  drawing.response = std::move(response);
  return drawing;
}

}  // namespace lobeset::ui
