#include "matching/matching_text.h"

#include <algorithm>
#include <cmath>

#include "base/portable_math.h"
#include "touchstone/number_text.h"

namespace lobeset {
namespace {

constexpr double kNanohenriesPerHenry = 1e9;
constexpr double kPicofaradsPerFarad = 1e12;
constexpr double kNegligibleWavelengths = 0.0005;

// `value` to `significant` digits, trailing zeros after the point dropped:
// "182", "4.7", "0.0341", "12300".
std::string Significant(double value, int significant) {
  if (!std::isfinite(value)) return value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
  const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(portable::Log10(std::fabs(value))));
  char buffer[kFixedBufferSize];
  if (exponent >= significant) {
    // Whole digits beyond the significant ones become zeros.
    const int zeros = exponent - significant + 1;
    std::string text(buffer, FormatFixed(buffer, value / portable::PowerOfTen(zeros), 0));
    return text + std::string(static_cast<std::size_t>(zeros), '0');
  }
  const int decimals = std::min(significant - 1 - exponent, 300);
  std::string text(buffer, FormatFixed(buffer, value, decimals));
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string Fixed(double value, int decimals) {
  char buffer[kFixedBufferSize];
  return {buffer, FormatFixed(buffer, value, decimals)};
}

std::string Megahertz(double hz) { return Significant(hz / 1e6, 6) + " MHz"; }

std::string Ohms(double ohms) { return Significant(ohms, 3) + " Ohm"; }

// "12.5 − j30 Ohm", each part to four significant digits. A part below
// the last of the larger part's four digits is the arithmetic's noise (a
// reactance of 2e-9 Ohm beside 45 Ohm of a point read at its resonance) and
// reads 0.
std::string ImpedanceText(std::complex<double> z) {
  const double larger = std::max(std::fabs(z.real()), std::fabs(z.imag()));
  const double noise = larger > 0 && std::isfinite(larger)
                           ? portable::PowerOfTen(static_cast<int>(std::floor(portable::Log10(larger))) - 4)
                           : 0;
  const auto part = [noise](double value) { return std::fabs(value) < noise ? 0.0 : value; };
  const double r = part(z.real());
  const double x = part(z.imag());
  return Significant(r, 4) + (std::signbit(x) && x != 0 ? " − j" : " + j") + Significant(std::fabs(x), 4) + " Ohm";
}

std::string LengthText(double wavelengths, double metres) {
  return Significant(wavelengths, 3) + " λ (" + Significant(metres, 3) + " m)";
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string LimitText(double limit) { return "SWR ≤ " + Significant(limit, 6); }

}  // namespace

std::string PartText(const Part& part) {
  switch (part.kind) {
    case PartKind::Inductor: {
      // Three digits of 999.5 nH and above round to 1000: those read in µH.
      const double nanohenries = part.value * kNanohenriesPerHenry;
      if (nanohenries < 999.5) return Significant(nanohenries, 3) + " nH";
      return Significant(nanohenries / 1000, 3) + " µH";
    }
    case PartKind::Capacitor:
      return Significant(part.value * kPicofaradsPerFarad, 3) + " pF";
    case PartKind::None:
      break;
  }
  return "";
}

std::string LNetworkText(const LNetwork& network) {
  const bool hasSeries = network.series.kind != PartKind::None;
  const bool hasShunt = network.shunt.kind != PartKind::None;
  const std::string series = "series " + PartText(network.series);
  const std::string shunt = "shunt " + PartText(network.shunt);
  if (!hasShunt) return Capitalised(series);
  if (!hasSeries) return Capitalised(shunt);
  if (network.position == ShuntPosition::AtLoad) return Capitalised(series) + ", " + shunt + " at the load";
  return Capitalised(shunt) + " at the source, " + series;
}

std::string StubText(const StubSolution& solution) {
  const char* end = solution.stub.end == StubEnd::Open ? "Open stub " : "Shorted stub ";
  return end + LengthText(solution.lengthWavelengths, solution.stub.lengthMetres) + " at " +
         LengthText(solution.distanceWavelengths, solution.stub.distanceMetres) + " from the load";
}

std::string QuarterWaveText(const QuarterWaveSolution& solution) {
  const QuarterWaveNetwork& t = solution.transformer;
  std::string text =
      "Quarter-wave line of " + Ohms(t.transformerOhms) + " (" + Significant(t.transformerMetres, 3) + " m)";
  // A line of under a two-thousandth of a wavelength (a fifth of a degree)
  // is the arithmetic's rest of a load that is real already.
  if (solution.lineWavelengths < kNegligibleWavelengths) return text + " at the load";
  return text + " after " + LengthText(solution.lineWavelengths, t.lineMetres) + " of " + Ohms(t.z0) +
         " line from the load";
}

std::string ResponseText(const SweepResponse& response, const MatchRequest& request) {
  std::string text = "SWR " + Fixed(response.swrAtFrequency, 2) + " at " + Megahertz(request.frequencyHz);
  if (response.swr.empty()) return text;
  if (!response.band)
    return text + "; " + "SWR above " + Significant(request.swrLimit, 6) + " at the sweep's nearest point";
  text += "; " + LimitText(request.swrLimit) + " from " + Significant(response.band->lowHz / 1e6, 6) + " to " +
          Megahertz(response.band->highHz);
  if (response.band->endsWithSweep) text += ", or wider";
  return text;
}

std::string MatchOutcomeText(MatchOutcome outcome) {
  switch (outcome) {
    case MatchOutcome::AlreadyMatched:
      return "Matched already: no network needed.";
    case MatchOutcome::NoResistance:
      return "The load has no resistance: no lossless network matches it.";
    case MatchOutcome::NotComputable:
      return "No match can be computed for this point.";
    case MatchOutcome::Networks:
      break;
  }
  return "";
}

std::string MatchingHeading(const MatchRequest& request) {
  return "Matching " + ImpedanceText(request.load) + " to " + Ohms(request.z0) + " at " +
         Megahertz(request.frequencyHz);
}

std::string MatchingText(const MatchingAnswer& answer, const MatchRequest& request) {
  std::string text = MatchingHeading(request) + "\n";
  if (answer.outcome != MatchOutcome::Networks) return text + MatchOutcomeText(answer.outcome) + "\n";
  for (const LNetworkSolution& s : answer.lNetworks) {
    text += "L network: " + LNetworkText(s.ideal) + ": " + ResponseText(s.idealResponse, request) + "\n";
    text += "  E12: " + LNetworkText(s.e12) + ": " + ResponseText(s.e12Response, request) + "\n";
    text += "  E24: " + LNetworkText(s.e24) + ": " + ResponseText(s.e24Response, request) + "\n";
  }
  if (!answer.stubs.empty() || !answer.transformers.empty()) {
    text += "Lines of " + Ohms(request.z0) + ", VF " + Significant(request.velocityFactor, 3) + ":\n";
  }
  for (const StubSolution& s : answer.stubs) text += StubText(s) + ": " + ResponseText(s.response, request) + "\n";
  for (const QuarterWaveSolution& s : answer.transformers) {
    text += QuarterWaveText(s) + ": " + ResponseText(s.response, request) + "\n";
  }
  return text;
}

}  // namespace lobeset
