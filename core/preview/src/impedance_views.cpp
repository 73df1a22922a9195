#include "preview/impedance_views.h"

#include <cmath>

#include "base/portable_math.h"

namespace lobeset {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;  // 180 / pi

}  // namespace

double ImpedanceMagnitude(const PreviewPoint& point) { return portable::Hypot(point.R, point.X); }

double ImpedancePhaseDegrees(const PreviewPoint& point) {
  return portable::Atan2(point.X, point.R) * kDegreesPerRadian;
}

double QualityFactor(const PreviewPoint& point) {
  if (!(point.R > 0)) return NAN;
  return std::fabs(point.X) / point.R;
}

ViewValues ValuesIn(ImpedanceView view, const PreviewPoint& point) {
  switch (view) {
    case ImpedanceView::kResistanceReactance:
      return {point.R, point.X};
    case ImpedanceView::kMagnitudePhase:
      return {ImpedanceMagnitude(point), ImpedancePhaseDegrees(point)};
    case ImpedanceView::kQuality:
      return {QualityFactor(point), NAN};
  }
  return {NAN, NAN};
}

std::string_view ImpedanceViewName(ImpedanceView view) {
  switch (view) {
    case ImpedanceView::kResistanceReactance:
      return "R & X";
    case ImpedanceView::kMagnitudePhase:
      return "|Z| & phase";
    case ImpedanceView::kQuality:
      return "Q";
  }
  return {};
}

std::string_view ImpedanceViewKey(ImpedanceView view) {
  switch (view) {
    case ImpedanceView::kResistanceReactance:
      return "rx";
    case ImpedanceView::kMagnitudePhase:
      return "z-phase";
    case ImpedanceView::kQuality:
      return "q";
  }
  return {};
}

std::optional<ImpedanceView> ImpedanceViewOfKey(std::string_view key) {
  for (const ImpedanceView view : kImpedanceViews)
    if (ImpedanceViewKey(view) == key) return view;
  return std::nullopt;
}

}  // namespace lobeset
