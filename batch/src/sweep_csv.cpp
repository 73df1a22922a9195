#include "batch/sweep_csv.h"

#include <cmath>

#include "touchstone/number_text.h"

namespace lobeset {
namespace {

void AppendNumber(std::string& text, double value) {
  if (std::isnan(value)) return;
  if (std::isinf(value)) {
    text += value > 0 ? "inf" : "-inf";
    return;
  }
  char digits[kShortestBufferSize];
  text.append(digits, AppendShortest(digits, value));
}

}  // namespace

std::string SweepCsvHeader() { return "frequency Hz,SWR,return loss dB,R Ohm,X Ohm,|Z| Ohm,S11 real,S11 imaginary"; }

std::string SweepCsv(const SweepPreview& preview) {
  std::string text = SweepCsvHeader() + "\n";
  text.reserve(text.size() + preview.points.size() * 96);
  for (const PreviewPoint& p : preview.points) {
    // The archive holds whole hertz; MHz is hertz / 10^6, so rounding
    // recovers them exactly.
    AppendNumber(text, std::round(p.frequencyMHz * 1e6));
    for (double value : {p.swr, p.returnLossDb, p.R, p.X, std::hypot(p.R, p.X), p.s11Re, p.s11Im}) {
      text += ',';
      AppendNumber(text, value);
    }
    text += '\n';
  }
  return text;
}

}  // namespace lobeset
