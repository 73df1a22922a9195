// Writes, as JSON, a sweep of loads all round the Smith chart (inductive and
// capacitive, below and above the reference, near a short and an open) as
// S11 against 50 ohms, and what each impedance view plots for every point,
// for scikit-rf to work out from S11 alone.
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

#include "preview/impedance_views.h"
#include "preview/sweep_preview.h"
#include "touchstone/number_text.h"

namespace {

using namespace lobeset;

std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[kShortestBufferSize];
  return {buffer, AppendShortest(buffer, value)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  constexpr double kZ0 = 50;
  std::string mhz, re, im, rx, polar, q;
  int i = 0;
  for (const double magnitude : {0.02, 0.3, 0.7, 0.97}) {
    for (int step = 0; step < 12; ++step, ++i) {
      const std::complex<double> gamma = std::polar(magnitude, (step + 0.25) * M_PI / 6);
      const PreviewPoint p = PreviewOfReflection(1 + 0.5 * i, gamma, kZ0);
      const ViewValues a = ValuesIn(ImpedanceView::kResistanceReactance, p);
      const ViewValues b = ValuesIn(ImpedanceView::kMagnitudePhase, p);
      const char* comma = i ? "," : "";
      mhz += comma + Number(p.frequencyMHz);
      re += comma + Number(p.s11Re);
      im += comma + Number(p.s11Im);
      rx += std::string(comma) + "[" + Number(a.first) + "," + Number(a.second) + "]";
      polar += std::string(comma) + "[" + Number(b.first) + "," + Number(b.second) + "]";
      q += comma + Number(ValuesIn(ImpedanceView::kQuality, p).first);
    }
  }
  const std::string json = "{\"z0\":" + Number(kZ0) + ",\"mhz\":[" + mhz + "],\"re\":[" + re + "],\"im\":[" + im +
                           "],\"rx\":[" + rx + "],\"polar\":[" + polar + "],\"q\":[" + q + "]}\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  const bool written = std::fputs(json.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written ? 0 : 1;
}
