#include "time_domain/distance_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The core's one FFT: Eigen's FFT module. Header-only and MPL-2.0, and its
// default backend (derived from kissfft) needs no other library, so the
// same code builds natively, for Windows and for the browser; lengths that
// are not powers of two work too.
#include <unsupported/Eigen/FFT>

#include "spectrum_window.h"
#include "strongest_reflections.h"
#include "sweep_grid.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;  // m/s

// The length asked for, or kAutomaticLength's when it is shorter than the
// sweep's own.
std::size_t TransformLength(std::size_t requested, std::size_t ownLength, std::size_t points) {
  if (requested >= ownLength) return requested;
  const std::size_t least = 8 * points;
  std::size_t best = 4;
  while (best < least) best *= 2;
  for (std::size_t twos = 4; twos < best; twos *= 2) {
    for (std::size_t threes = twos; threes < best; threes *= 3) {
      std::size_t fives = threes;
      while (fives < least) fives *= 5;
      if (fives < best) best = fives;
    }
  }
  return best;
}

// Half the main lobe's width, in time, of a window over `bandwidthHz`.
double MainLobeHalfWidthSeconds(const SpectrumWindow& window, double bandwidthHz) {
  const double beta = window.shape == WindowShape::Kaiser ? window.kaiserBeta : 0;
  return std::sqrt(1 + (beta / std::numbers::pi) * (beta / std::numbers::pi)) / bandwidthHz;
}

// The time-domain samples of the mirrored spectrum (scaled by 1 / n, as an
// inverse transform is), and the sum of the window's weights over it: what a
// flat reflection of 1 would peak at, times n.
struct RealResponse {
  std::vector<double> samples;
  double weightSum = 0;
};

RealResponse LowPassSamples(const EvenSweep& sweep, const SpectrumWindow& window, std::size_t n) {
  const std::size_t points = sweep.s11.size();
  const std::vector<double> weights = LowPassWeights(window, points);
  std::vector<Complex> half(n / 2 + 1);
  RealResponse response{std::vector<double>(n), 0};
  for (std::size_t k = 0; k < points; ++k) {
    half[k] = sweep.s11[k] * weights[k];
    // DC, and the Nyquist bin of an even length, appear once in the mirrored
    // spectrum; every other bin twice.
    const bool once = k == 0 || (n % 2 == 0 && k == n / 2);
    response.weightSum += once ? weights[k] : 2 * weights[k];
  }
  half[0] = half[0].real();
  Eigen::FFT<double> fft;
  fft.inv(response.samples.data(), half.data(), static_cast<Eigen::Index>(n));
  return response;
}

RealResponse BandPassMagnitudes(const EvenSweep& sweep, const SpectrumWindow& window, std::size_t n) {
  const std::size_t points = sweep.s11.size();
  const std::vector<double> weights = BandPassWeights(window, points);
  std::vector<Complex> spectrum(n);
  RealResponse response{std::vector<double>(n), 0};
  for (std::size_t i = 0; i < points; ++i) {
    spectrum[i] = sweep.s11[i] * weights[i];
    response.weightSum += weights[i];
  }
  std::vector<Complex> time(n);
  Eigen::FFT<double> fft;
  fft.inv(time.data(), spectrum.data(), static_cast<Eigen::Index>(n));
  for (std::size_t i = 0; i < n; ++i) response.samples[i] = std::abs(time[i]);
  return response;
}

Status CheckSweep(std::span<const double> frequenciesHz, std::span<const Complex> s11) {
  if (frequenciesHz.size() < 2 || s11.size() != frequenciesHz.size()) {
    return Status::Failure(ErrorCode::TooFewPointsForDistance);
  }
  for (const Complex& s : s11) {
    if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) return Status::Failure(ErrorCode::PointWithoutReflection);
  }
  return CheckEvenSteps(frequenciesHz);
}

}  // namespace

Result<DistanceResponse> ComputeDistanceResponse(std::span<const double> frequenciesHz, std::span<const Complex> s11,
                                                 const DistanceOptions& options) {
  if (Status s = CheckSweep(frequenciesHz, s11); !s.ok()) return s;
  const bool lowPass = options.mode == DistanceMode::LowPass;
  const EvenSweep sweep = lowPass ? ExtendToDc(frequenciesHz, s11) : AsEvenSweep(frequenciesHz, s11);
  const std::size_t points = sweep.s11.size();
  const std::size_t n = TransformLength(options.length, lowPass ? 2 * (points - 1) : points, points);

  const RealResponse transformed =
      lowPass ? LowPassSamples(sweep, options.window, n) : BandPassMagnitudes(sweep, options.window, n);
  DistanceResponse response;
  response.mode = options.mode;
  // In time order, the transform's first sample (time 0) at n / 2.
  const auto sample = [&](std::size_t i) { return transformed.samples[(i + n - n / 2) % n]; };
  const double scale = static_cast<double>(n) / transformed.weightSum;
  response.impulse.resize(n);
  for (std::size_t i = 0; i < n; ++i) response.impulse[i] = sample(i) * scale;
  if (lowPass) {
    // Unscaled: the sum of every sample is the spectrum's DC bin, the
    // reflection at DC (whose weight is 1), where a step settles.
    response.step.resize(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) response.step[i] = sum += sample(i);
  }

  const double metresPerSecond = kSpeedOfLight * options.velocityFactor / 2;  // out and back
  response.sampleSpacingMetres = metresPerSecond / (static_cast<double>(n) * sweep.stepHz);
  response.distanceMetres.resize(n);
  const std::size_t planeSample = n / 2;
  for (std::size_t i = 0; i < n; ++i) {
    response.distanceMetres[i] =
        (static_cast<double>(i) - static_cast<double>(planeSample)) * response.sampleSpacingMetres;
  }
  response.rangeMetres = metresPerSecond / (2 * sweep.stepHz);
  const double bandwidthHz = static_cast<double>(points - 1) * sweep.stepHz * (lowPass ? 2 : 1);
  response.resolutionMetres = metresPerSecond * MainLobeHalfWidthSeconds(options.window, bandwidthHz);

  const double separation =
      options.minimumSeparationMetres > 0 ? options.minimumSeparationMetres : response.resolutionMetres;
  response.reflections = StrongestReflections(response.distanceMetres, response.impulse,
                                              {n / 2, separation, options.listedRangeDb, options.maximumReflections});
  return response;
}

double FirstShownMetres(const DistanceResponse& response) {
  constexpr double kTimesFarthest = 3;
  constexpr double kLeastResolutions = 20;
  double farthest = 0;
  for (const ReflectionPeak& peak : response.reflections) farthest = std::max(farthest, peak.distanceMetres);
  return std::min(response.rangeMetres,
                  std::max(kTimesFarthest * farthest, kLeastResolutions * response.resolutionMetres));
}

}  // namespace lobeset
