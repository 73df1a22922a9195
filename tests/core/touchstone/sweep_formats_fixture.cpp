// Writes one synthetic sweep in every output layout into a folder, and the
// values they should hold at full precision (Z0, then Hz, R and X per point),
// for readers written elsewhere to be checked against:
//   default.s1p, <s|z>_<ri|ma|db>_<hz|khz|mhz|ghz>.s1p, metadata.s1p, sweep.csv
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/archive_writer.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace {

using namespace lobeset;

constexpr InstrumentKind kKind = 2;  // a gain-phase kind: the longest computation

bool Write(const std::string& path, const std::vector<CLobeSet>& points, const CalibrationValues& values,
           const OutputFormat& format) {
  const SweepProvenance provenance{"yagi 2m.lobeset", "Instrument: QZ-13; Date: 2020-05-27\nBand: 2 m", true};
  Result<TouchstoneFileWriter> created = TouchstoneFileWriter::Create(path, kKind, values, format, provenance);
  Status status = created.status();
  if (status.ok()) status = created->Add(points);
  if (status.ok()) status = created->Commit();
  if (!status.ok()) std::fprintf(stderr, "%s: %s\n", path.c_str(), Message(status).c_str());
  return status.ok();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = 75;
  std::vector<CLobeSet> points;
  for (const tools::ArchivePoint& p : tools::SyntheticSweep(kKind, 201, 1000000, 60000000)) {
    points.emplace_back(p.frequency, p.payload);
  }

  bool ok = Write(folder + "/default.s1p", points, values, {});
  for (const NetworkParameter parameter : {NetworkParameter::S, NetworkParameter::Z}) {
    for (const TouchstoneData data :
         {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle}) {
      for (const FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
        const OutputFormat format{.data = data, .parameter = parameter, .unit = unit};
        const std::string name =
            std::string(NameOf(parameter)) + "_" + std::string(NameOf(data)) + "_" + std::string(NameOf(unit));
        ok = Write(folder + "/" + name + ".s1p", points, values, format) && ok;
      }
    }
  }
  ok = Write(folder + "/metadata.s1p", points, values, {.metadata = true}) && ok;
  ok = Write(folder + "/sweep.csv", points, values, {.file = FileKind::Csv}) && ok;

  std::FILE* expected = std::fopen((folder + "/expected.txt").c_str(), "w");
  if (expected == nullptr) return 1;
  std::fprintf(expected, "%.17g\n", values.Rswr);
  for (const CLobeSet& point : points) {
    const Impedance z = CalculateImpedance(point, kKind, values);
    std::fprintf(expected, "%u %.17g %.17g\n", point.m_frequency, z.R, z.X);
  }
  return std::fclose(expected) == 0 && ok ? 0 : 1;
}
