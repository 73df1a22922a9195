#pragma once
// The impedance of a point seen as the frequency plots can show it: R and X,
// its magnitude and phase, or its Q. The readouts, the difference of two
// sweeps and the plots read |Z| and Q from here, so every front end shows
// the same numbers.

#include <optional>
#include <string_view>

#include "preview/sweep_preview.h"

namespace lobeset {

// |Z| = sqrt(R² + X²), in ohms.
[[nodiscard]] double ImpedanceMagnitude(const PreviewPoint& point);

// The angle of R + jX in degrees, atan2(X, R): from −90 to +90 for a
// resistance of at least 0, positive where the load is inductive.
[[nodiscard]] double ImpedancePhaseDegrees(const PreviewPoint& point);

// Q = |X| / R, the same for the series and the parallel circuit of the
// point (marker_measures.h); NaN where R is not above 0.
[[nodiscard]] double QualityFactor(const PreviewPoint& point);

// The pairs of values a frequency plot draws against frequency.
enum class ImpedanceView { kResistanceReactance, kMagnitudePhase, kQuality };
inline constexpr ImpedanceView kImpedanceViews[] = {ImpedanceView::kResistanceReactance, ImpedanceView::kMagnitudePhase,
                                                    ImpedanceView::kQuality};

// A point's values in a view: R and X, |Z| and its phase, Q and nothing
// (NaN) on the second axis.
struct ViewValues {
  double first;
  double second;
};
[[nodiscard]] ViewValues ValuesIn(ImpedanceView view, const PreviewPoint& point);

// "R & X", "|Z| & phase", "Q": the view's name in menus and titles (UTF-8).
[[nodiscard]] std::string_view ImpedanceViewName(ImpedanceView view);
// The word a settings profile keeps for a view ("rx", "z-phase", "q"), and
// the view of such a word; nothing for any other text.
[[nodiscard]] std::string_view ImpedanceViewKey(ImpedanceView view);
[[nodiscard]] std::optional<ImpedanceView> ImpedanceViewOfKey(std::string_view key);

}  // namespace lobeset
