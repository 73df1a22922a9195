// Writes, as JSON, two sweeps on different frequency grids and references,
// what ReadSweepAt reads of each at a table of frequencies (inside, on and
// between points, beyond the ends) and their differences in SWR, return
// loss and |Z|, for scikit-rf to interpolate and compare.
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "preview/sweep_at_frequency.h"
#include "touchstone/number_text.h"

namespace {

using namespace lobeset;

std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[kShortestBufferSize];
  return {buffer, AppendShortest(buffer, value)};
}

// A series R, L, C that resonates near 14 MHz, against `z0`.
std::vector<PreviewPoint> Resonator(double fromMHz, double stepMHz, int count, double r, double z0) {
  std::vector<PreviewPoint> points;
  for (int i = 0; i < count; ++i) {
    const double mhz = fromMHz + stepMHz * i;
    const double omega = 2 * M_PI * mhz * 1e6;
    const std::complex<double> z(r, omega * 1.2e-6 - 1 / (omega * 107e-12));
    points.push_back(PreviewOfReflection(mhz, (z - z0) / (z + z0), z0));
  }
  return points;
}

std::string SweepJson(const std::vector<PreviewPoint>& points, double z0) {
  std::string text = "{\"z0\":" + Number(z0) + ",\"mhz\":[";
  std::string re, im;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const char* comma = i ? "," : "";
    text += comma + Number(points[i].frequencyMHz);
    re += comma + Number(points[i].s11Re);
    im += comma + Number(points[i].s11Im);
  }
  return text + "],\"re\":[" + re + "],\"im\":[" + im + "]}";
}

std::string ReadingJson(const OrderedSweep& sweep, double mhz) {
  const std::optional<PreviewPoint> p = ReadSweepAt(sweep, mhz);
  if (!p) return "null";
  return "{\"R\":" + Number(p->R) + ",\"X\":" + Number(p->X) + ",\"swr\":" + Number(p->swr) +
         ",\"rl\":" + Number(p->returnLossDb) + "}";
}

std::string DifferenceJson(const OrderedSweep& sweep, const OrderedSweep& reference, DifferenceQuantity quantity) {
  std::string mhz, value;
  const std::vector<DifferencePoint> difference = SweepDifference(sweep, reference, quantity);
  for (std::size_t i = 0; i < difference.size(); ++i) {
    mhz += (i ? "," : "") + Number(difference[i].frequencyMHz);
    value += (i ? "," : "") + Number(difference[i].value);
  }
  return "{\"mhz\":[" + mhz + "],\"value\":[" + value + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::vector<PreviewPoint> a = Resonator(13, 0.05, 41, 38, 50);
  const std::vector<PreviewPoint> b = Resonator(13.731, 0.0837, 29, 61, 75);
  const std::vector<std::size_t> aOrder = FrequencyOrderOf(a), bOrder = FrequencyOrderOf(b);
  const OrderedSweep sweepA{a, aOrder, 50}, sweepB{b, bOrder, 75};
  const double read[] = {12.9, 13, 13.02, 13.5, 13.731, 13.9, 14.0137, 14.1, 14.52, 14.99, 15, 15.5, 16.0, 16.2};

  std::string json = "{\"a\":" + SweepJson(a, 50) + ",\"b\":" + SweepJson(b, 75) + ",\"readings\":[";
  for (std::size_t i = 0; i < std::size(read); ++i) {
    json += std::string(i ? "," : "") + "{\"mhz\":" + Number(read[i]) + ",\"a\":" + ReadingJson(sweepA, read[i]) +
            ",\"b\":" + ReadingJson(sweepB, read[i]) + "}";
  }
  json += "],\"differences\":{\"swr\":" + DifferenceJson(sweepB, sweepA, DifferenceQuantity::kSwr) +
          ",\"rl\":" + DifferenceJson(sweepB, sweepA, DifferenceQuantity::kReturnLoss) +
          ",\"z\":" + DifferenceJson(sweepB, sweepA, DifferenceQuantity::kMagnitude) + "}}\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  const bool written = std::fputs(json.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written ? 0 : 1;
}
