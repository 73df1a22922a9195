#include "preview/preview_view.h"

#include <cmath>
#include <complex>

#include "impedance/reflection.h"
#include "line/cable_presets.h"
#include "preview_figures.h"

namespace lobeset {
namespace {

constexpr double kHzPerMHz = 1e6;

double ReferenceOf(const PreviewView& view, double measuredReferenceOhms) {
  return view.referenceOhms.value_or(measuredReferenceOhms);
}

PreviewPoint Viewed(const PreviewPoint& point, const std::optional<FeedLineChange>& change, double referenceOhms) {
  Impedance z{point.R, point.X};
  if (change) {
    const std::complex<double> moved = ApplyFeedLine(*change, {point.R, point.X}, point.frequencyMHz * kHzPerMHz);
    z = {moved.real(), moved.imag()};
  }
  return PreviewOfImpedance(point.frequencyMHz, z, referenceOhms);
}

}  // namespace

PreviewView DefaultPreviewView() {
  PreviewView view;
  view.line = LineOfCable(*CablePresetNamed("rg-58"), 10);
  return view;
}

std::optional<FeedLineChange> LineChangeOf(const PreviewView& view) {
  if (view.measuredAt == view.shownAt || !(view.line.lengthMetres > 0)) return std::nullopt;
  return FeedLineChange{view.line, view.measuredAt == LineEnd::Analyzer ? LineDirection::Remove : LineDirection::Add};
}

bool LeavesAsMeasured(const PreviewView& view, const SweepPreview& preview) {
  return !LineChangeOf(view) && ReferenceOf(view, preview.referenceOhms) == preview.referenceOhms;
}

bool ViewIsExact(const PreviewView& view, const SweepPreview& measured) {
  return measured.sweepIndex.empty() || LeavesAsMeasured(view, measured);
}

void ViewPoints(std::span<PreviewPoint> points, const PreviewView& view, double measuredReferenceOhms) {
  const std::optional<FeedLineChange> change = LineChangeOf(view);
  const double reference = ReferenceOf(view, measuredReferenceOhms);
  for (PreviewPoint& point : points) point = Viewed(point, change, reference);
}

SweepPreview ViewedPreview(const SweepPreview& measured, const PreviewView& view) {
  if (LeavesAsMeasured(view, measured)) return measured;
  SweepPreview viewed = measured;
  ViewPoints(viewed.points, view, measured.referenceOhms);
  viewed.referenceOhms = ReferenceOf(view, measured.referenceOhms);
  FinishPreviewFigures(viewed);
  // An envelope's count is of the whole sweep, which it no longer has; a
  // point without R and X stays one either way.
  if (viewed.sweepIndex.empty()) {
    viewed.undefinedPoints = 0;
    for (const PreviewPoint& point : viewed.points) viewed.undefinedPoints += std::isnan(point.gamma) ? 1 : 0;
  }
  return viewed;
}

}  // namespace lobeset
