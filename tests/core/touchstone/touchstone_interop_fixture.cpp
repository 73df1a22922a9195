// Writes a Touchstone file from a synthetic sweep, and beside it the values
// the file should hold at full precision (Hz, Re S11, Im S11 per line), for a
// reader written elsewhere to be checked against.
#include <cstdio>
#include <string>

#include "tests/support/archive_writer.h"
#include "touchstone/touchstone.h"

int main(int argc, char** argv) {
  using namespace lobeset;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <file.s1p> <expected.txt>\n", argv[0]);
    return 2;
  }
  constexpr InstrumentKind kKind = 2;  // a gain-phase kind: the longest computation
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = 75;
  std::vector<CLobeSet> points;
  for (const tools::ArchivePoint& p : tools::SyntheticSweep(kKind, 201, 1000000, 60000000)) {
    points.emplace_back(p.frequency, p.payload);
  }
  if (const Status status = WriteTouchstone(points, kKind, values, argv[1]); !status.ok()) {
    std::fprintf(stderr, "%s\n", Message(status).c_str());
    return 1;
  }
  std::FILE* expected = std::fopen(argv[2], "w");
  if (expected == nullptr) return 1;
  std::fprintf(expected, "%.17g\n", values.Rswr);
  for (const CLobeSet& point : points) {
    const Reflection s11 = S11(CalculateImpedance(point, kKind, values), values.Rswr);
    std::fprintf(expected, "%u %.17g %.17g\n", point.m_frequency, s11.real, s11.imaginary);
  }
  return std::fclose(expected) == 0 ? 0 : 1;
}
