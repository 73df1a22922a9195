#include "sweep_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "time_domain/distance_response.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

// The reflection at DC: magnitude and phase each carried along the line
// through the first two points, the second phase taken within half a turn of
// the first (both phases are in (-pi, pi], so one turn is enough).
Complex ExtrapolatedToDc(std::span<const double> hz, std::span<const Complex> s11) {
  const double phase0 = std::arg(s11[0]);
  double phase1 = std::arg(s11[1]);
  if (phase1 - phase0 > std::numbers::pi) phase1 -= 2 * std::numbers::pi;
  if (phase1 - phase0 < -std::numbers::pi) phase1 += 2 * std::numbers::pi;
  const double toDc = -hz[0] / (hz[1] - hz[0]);
  const double magnitude = std::abs(s11[0]) + toDc * (std::abs(s11[1]) - std::abs(s11[0]));
  const double phase = phase0 + toDc * (phase1 - phase0);
  return std::polar(1.0, phase) * magnitude;
}

}  // namespace

Status CheckEvenSteps(std::span<const double> frequenciesHz) {
  const double first = frequenciesHz[1] - frequenciesHz[0];
  if (!(first > 0)) return Status::Failure(ErrorCode::UnevenFrequencySteps);
  const double tolerance = kStepToleranceHz + kStepToleranceRelative * first;
  for (std::size_t i = 2; i < frequenciesHz.size(); ++i) {
    if (!(std::abs(frequenciesHz[i] - frequenciesHz[i - 1] - first) <= tolerance)) {
      return Status::Failure(ErrorCode::UnevenFrequencySteps);
    }
  }
  return Status::Ok();
}

EvenSweep AsEvenSweep(std::span<const double> frequenciesHz, std::span<const Complex> s11) {
  const std::size_t n = frequenciesHz.size();
  return {frequenciesHz[0], (frequenciesHz[n - 1] - frequenciesHz[0]) / static_cast<double>(n - 1),
          std::vector<Complex>(s11.begin(), s11.end())};
}

EvenSweep ExtendToDc(std::span<const double> frequenciesHz, std::span<const Complex> s11) {
  if (frequenciesHz[0] == 0) return AsEvenSweep(frequenciesHz, s11);
  const std::size_t n = frequenciesHz.size();
  const double stopHz = frequenciesHz[n - 1];
  const auto added = static_cast<std::size_t>(std::llround(frequenciesHz[0] / (frequenciesHz[1] - frequenciesHz[0])));
  const std::size_t points = n + added;

  // Resampled even when the start is a whole number of steps: the new grid
  // then meets every point of the sweep, so their values stay as they were
  // (bar the hertz an archive rounds its frequencies to).
  EvenSweep sweep{0, stopHz / static_cast<double>(points - 1), {}};
  sweep.s11.reserve(points);
  const Complex dc = ExtrapolatedToDc(frequenciesHz, s11);
  std::size_t above = 0;  // the first sweep point at or above the new frequency
  for (std::size_t i = 0; i < points; ++i) {
    // The same grid as start + i (stop - start) / (points - 1), so the last
    // point is the stop exactly.
    const double hz = stopHz * static_cast<double>(i) / static_cast<double>(points - 1);
    while (above < n && frequenciesHz[above] < hz) ++above;
    if (above == n || frequenciesHz[above] == hz) {
      sweep.s11.push_back(s11[std::min(above, n - 1)]);
      continue;
    }
    const double lowHz = above == 0 ? 0 : frequenciesHz[above - 1];
    const Complex low = above == 0 ? dc : s11[above - 1];
    const double fraction = (hz - lowHz) / (frequenciesHz[above] - lowHz);
    sweep.s11.push_back(low + (s11[above] - low) * fraction);
  }
  sweep.s11[0] = sweep.s11[0].real();
  return sweep;
}

}  // namespace lobeset
