#pragma once
// Where along the feed line a sweep's reflections sit: the sweep's S11 taken
// into the time domain and the time read as distance, t c VF / 2 (the wave
// goes out and back).
//
// Low-pass: the sweep, extended down to DC when it starts above it, is
// mirrored into the spectrum of a real signal, so the impulse response is
// real and its sign tells a rise in impedance (+) from a fall (-); the step
// response is the running sum of that impulse and settles at the reflection
// at DC. Band-pass: the sweep as measured, for sweeps far from DC; only the
// magnitude of its impulse response means anything.
//
// Pure functions: everything arrives as arguments.

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

#include "base/result.h"

namespace lobeset {

enum class DistanceMode { LowPass, BandPass };

enum class WindowShape { Rectangular, Kaiser };

struct SpectrumWindow {
  WindowShape shape = WindowShape::Kaiser;
  double kaiserBeta = 6;  // wider main lobe, lower side lobes as it grows

  bool operator==(const SpectrumWindow&) const = default;
};

// DistanceOptions::length: at least 8 samples per point, so that a lone
// reflection's main lobe spans several samples; the least such length that
// is a multiple of 4 with no prime factor above 5, the lengths the
// transform is fastest at. (The next power of two can be nearly twice as
// long, and a long response's memory, freshly mapped on every call, costs
// more than its transform.)
inline constexpr std::size_t kAutomaticLength = 0;

struct DistanceOptions {
  DistanceMode mode = DistanceMode::LowPass;
  SpectrumWindow window;
  double velocityFactor = 1;  // of the line, 0 < VF <= 1
  // Samples of the responses: the sweep zero-padded to this length. Less
  // than the sweep's own length (2 (N - 1) low-pass over its N points from
  // DC, N band-pass) takes kAutomaticLength.
  std::size_t length = kAutomaticLength;
  std::size_t maximumReflections = 5;
  // Two listed reflections are at least this far apart; 0: the response's
  // resolution (DistanceResponse::resolutionMetres).
  double minimumSeparationMetres = 0;
  // Peaks further below the strongest are not listed: down there lie the
  // side lobes of a Kaiser window (44 dB down at beta 6). A rectangular
  // window's, 13 dB down, are listed like reflections.
  double listedRangeDb = 40;
};

// One peak of |impulse| at or beyond the reference plane.
struct ReflectionPeak {
  std::size_t sample;     // index into DistanceResponse's vectors
  double distanceMetres;  // from the reference plane, along the line
  double impulse;         // the impulse response there (signed in low-pass)
  double returnLossDb;    // -20 log10 |impulse|
};

struct DistanceResponse {
  DistanceMode mode = DistanceMode::LowPass;
  // Per sample, in time order: the first half lies before the reference
  // plane (negative distance; what is there is the window's spread and
  // reflections beyond the range folded back), sample length / 2 is the
  // plane itself.
  std::vector<double> distanceMetres;
  // Scaled so that a reflection whose S11 is the same at every frequency
  // peaks at that S11: low-pass real, band-pass its magnitude.
  std::vector<double> impulse;
  // Low-pass only (empty in band-pass), in units of S11.
  std::vector<double> step;
  double sampleSpacingMetres = 0;
  // Half the width of a lone reflection's main lobe: closer reflections merge.
  double resolutionMetres = 0;
  // The farthest distance shown before the response repeats: c VF / (4 step).
  double rangeMetres = 0;
  std::vector<ReflectionPeak> reflections;  // strongest first
};

// The responses of the sweep at `frequenciesHz` (ascending) with reflection
// `s11` at each (as many values as frequencies). Its frequency steps must be even: each step within
// kStepToleranceHz plus kStepToleranceRelative of the first step, or the
// result is ErrorCode::UnevenFrequencySteps. Also refused: fewer than two
// points, or a point whose S11 is not a finite number.
//
// Low-pass over a sweep that starts above DC: the reflection at DC is
// extrapolated along the magnitude and the unwrapped phase of the first two
// points, and the points between it and the sweep are filled in, linear in
// the real and imaginary parts; if the start is not a whole number of steps,
// the sweep is resampled the same way onto round(start / first step) more
// points from DC to its stop. Then DC keeps only its real part.
Result<DistanceResponse> ComputeDistanceResponse(std::span<const double> frequenciesHz,
                                                 std::span<const std::complex<double>> s11,
                                                 const DistanceOptions& options);

// How far from the reference plane a plot of `response` first shows: three
// times the farthest reflection listed, at least twenty resolutions, at most
// the range. The range of a narrow sweep runs to kilometres, where the
// reflections of a feed line would bunch at its left edge.
double FirstShownMetres(const DistanceResponse& response);

// Archives keep whole hertz, so the steps of an even sweep differ by up to 2 Hz.
inline constexpr double kStepToleranceHz = 2;
inline constexpr double kStepToleranceRelative = 1e-6;

}  // namespace lobeset
