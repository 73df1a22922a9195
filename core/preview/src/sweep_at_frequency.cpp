#include "preview/sweep_at_frequency.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

#include "preview/impedance_views.h"

namespace lobeset {
namespace {

double Frequency(const OrderedSweep& sweep, std::size_t rank) {
  return sweep.points[sweep.byFrequency[rank]].frequencyMHz;
}

// The first rank (place in frequency order) whose frequency is not below `mhz`.
std::size_t RankNotBelow(const OrderedSweep& sweep, double mhz) {
  const auto at = std::lower_bound(sweep.byFrequency.begin(), sweep.byFrequency.end(), mhz,
                                   [&sweep](std::size_t i, double f) { return sweep.points[i].frequencyMHz < f; });
  return static_cast<std::size_t>(at - sweep.byFrequency.begin());
}

double ValueOf(const PreviewPoint& point, DifferenceQuantity quantity) {
  switch (quantity) {
    case DifferenceQuantity::kSwr:
      return point.swr;
    case DifferenceQuantity::kReturnLoss:
      return point.returnLossDb;
    case DifferenceQuantity::kMagnitude:
      return ImpedanceMagnitude(point);
  }
  return NAN;
}

// Every frequency of `sweep`'s points inside [low, high], in ascending order.
void AddFrequencies(const OrderedSweep& sweep, double low, double high, std::vector<double>& into) {
  for (std::size_t rank = RankNotBelow(sweep, low); rank < sweep.byFrequency.size(); ++rank) {
    const double f = Frequency(sweep, rank);
    if (f > high) break;
    into.push_back(f);
  }
}

}  // namespace

std::vector<std::size_t> FrequencyOrderOf(std::span<const PreviewPoint> points) {
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto lower = [&points](std::size_t a, std::size_t b) {
    return points[a].frequencyMHz < points[b].frequencyMHz;
  };
  // Analyzers sweep upwards; only other archives pay for the sort.
  if (!std::is_sorted(order.begin(), order.end(), lower)) std::stable_sort(order.begin(), order.end(), lower);
  return order;
}

std::optional<std::size_t> NearestPointAt(const OrderedSweep& sweep, double mhz) {
  if (sweep.points.empty() || sweep.byFrequency.size() != sweep.points.size()) return std::nullopt;
  const std::size_t above = RankNotBelow(sweep, mhz);
  if (above == 0) return sweep.byFrequency.front();
  // Of a run of equal frequencies, its first rank is its first point in sweep order.
  const std::size_t last = sweep.byFrequency.size() - 1;
  if (above > last) return sweep.byFrequency[RankNotBelow(sweep, Frequency(sweep, last))];
  const double below = Frequency(sweep, above - 1);
  if (mhz - below < Frequency(sweep, above) - mhz) return sweep.byFrequency[RankNotBelow(sweep, below)];
  return sweep.byFrequency[above];
}

std::optional<PreviewPoint> ReadSweepAt(const OrderedSweep& sweep, double mhz) {
  if (sweep.points.empty() || sweep.byFrequency.size() != sweep.points.size()) return std::nullopt;
  const std::size_t above = RankNotBelow(sweep, mhz);
  if (above == sweep.byFrequency.size()) return std::nullopt;
  const PreviewPoint& upper = sweep.points[sweep.byFrequency[above]];
  if (upper.frequencyMHz == mhz) return upper;
  if (above == 0) return std::nullopt;
  const PreviewPoint& lower = sweep.points[sweep.byFrequency[above - 1]];
  const double share = (mhz - lower.frequencyMHz) / (upper.frequencyMHz - lower.frequencyMHz);
  const std::complex<double> from(lower.s11Re, lower.s11Im), to(upper.s11Re, upper.s11Im);
  return PreviewOfReflection(mhz, from + share * (to - from), sweep.referenceOhms);
}

std::vector<DifferencePoint> SweepDifference(const OrderedSweep& sweep, const OrderedSweep& reference,
                                             DifferenceQuantity quantity) {
  std::vector<DifferencePoint> difference;
  if (sweep.points.empty() || reference.points.empty()) return difference;
  const double low = std::max(Frequency(sweep, 0), Frequency(reference, 0));
  const double high =
      std::min(Frequency(sweep, sweep.byFrequency.size() - 1), Frequency(reference, reference.byFrequency.size() - 1));
  if (!(low <= high)) return difference;

  std::vector<double> frequencies, theirs;
  AddFrequencies(sweep, low, high, frequencies);
  AddFrequencies(reference, low, high, theirs);
  const auto middle = static_cast<std::ptrdiff_t>(frequencies.size());
  frequencies.insert(frequencies.end(), theirs.begin(), theirs.end());
  std::inplace_merge(frequencies.begin(), frequencies.begin() + middle, frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());

  difference.reserve(frequencies.size());
  for (const double f : frequencies) {
    const std::optional<PreviewPoint> a = ReadSweepAt(sweep, f), b = ReadSweepAt(reference, f);
    if (a && b) difference.push_back({f, ValueOf(*a, quantity) - ValueOf(*b, quantity)});
  }
  return difference;
}

}  // namespace lobeset
