// Writes Touchstone files for a reader written elsewhere to read beside
// ours, and what ours reads from each:
//   touchstone_reader_fixture FOLDER
// FOLDER gets <name>.s1p (our writer, every S layout) and <name>.s2p (two-
// port rows in RI, MA and DB, with a noise section), and for each file
// <file>.ours: one line per point, "hertz S11-real S11-imaginary" at full
// precision.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/archive_writer.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"
#include "touchstone/touchstone_reader.h"

namespace {

using namespace lobeset;

constexpr InstrumentKind kKind = 2;

bool WriteText(const std::string& path, const std::string& text) {
  return tools::WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool WriteOurs(const std::string& path) {
  const Result<TouchstoneSweep> read = ReadTouchstoneFile(path);
  if (!read.ok()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), Message(read.status()).c_str());
    return false;
  }
  std::string text;
  char line[128];
  for (std::size_t i = 0; i < read->s11.size(); ++i) {
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", read->frequenciesHz[i], read->s11[i].real(),
                  read->s11[i].imag());
    text += line;
  }
  return WriteText(path + ".ours", text);
}

bool WriteOnePort(const std::string& path, const std::vector<CLobeSet>& points, const OutputFormat& format) {
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = 75;
  Result<TouchstoneFileWriter> created =
      TouchstoneFileWriter::Create(path, kKind, values, format, {"a.lobeset", "Instrument: QZ-13", true});
  Status status = created.status();
  if (status.ok()) status = created->Add(points);
  if (status.ok()) status = created->Commit();
  if (!status.ok()) std::fprintf(stderr, "%s: %s\n", path.c_str(), Message(status).c_str());
  return status.ok() && WriteOurs(path);
}

// A made-up amplifier: rows of the four S-parameters in `form`, then noise
// parameters starting again at the first frequency.
bool WriteTwoPort(const std::string& path, const char* optionLine, int form) {
  std::string text = std::string("! two-port, made up\n") + optionLine + "\n";
  char line[512];
  for (int i = 0; i < 12; ++i) {
    const double ghz = 0.5 + 0.25 * i;
    text += std::to_string(ghz);
    for (int k = 0; k < 4; ++k) {
      const double magnitude = 0.1 + 0.07 * k + 0.03 * i;
      const double degrees = -170 + 29.5 * i + 45 * k;
      const double a = form == 0   ? magnitude * std::cos(degrees * M_PI / 180)
                       : form == 1 ? magnitude
                                   : 20 * std::log10(magnitude);
      const double b = form == 0 ? magnitude * std::sin(degrees * M_PI / 180) : degrees;
      std::snprintf(line, sizeof line, " %.12g %.12g", a, b);
      text += line;
    }
    text += "\n";
  }
  text += "! noise parameters\n0.5 1.2 0.4 120 0.3\n1.0 1.4 0.35 130 0.32\n";
  return WriteText(path, text) && WriteOurs(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<CLobeSet> points;
  for (const tools::ArchivePoint& p : tools::SyntheticSweep(kKind, 51, 1000000, 60000000)) {
    points.emplace_back(p.frequency, p.payload);
  }
  bool ok = WriteOnePort(folder + "/default.s1p", points, {});
  for (const TouchstoneData data :
       {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle}) {
    for (const FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::GHz}) {
      OutputFormat format;
      format.data = data;
      format.unit = unit;
      format.metadata = unit == FrequencyUnit::GHz;
      ok = WriteOnePort(folder + "/s_" + std::string(NameOf(data)) + "_" + std::string(NameOf(unit)) + ".s1p", points,
                        format) &&
           ok;
    }
  }
  ok = WriteTwoPort(folder + "/amp_ri.s2p", "# GHz S RI R 50", 0) && ok;
  ok = WriteTwoPort(folder + "/amp_ma.s2p", "# ghz s ma r 50", 1) && ok;
  ok = WriteTwoPort(folder + "/amp_db.s2p", "# GHz S DB R 75", 2) && ok;
  return ok ? 0 : 1;
}
