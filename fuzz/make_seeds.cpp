// Writes the seed corpus of every fuzz target into OUTPUT/<target>/:
//
//   make_fuzz_seeds OUTPUT
//
// Archives come from the project's archive writer: each instrument family,
// every count and length form, UTF-16 text, trailing bytes, and cut-off
// copies that end inside each field.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/archive_writer.h"

using namespace lobeset;
using namespace lobeset::tools;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  if (WriteFile((folder / name).string(), bytes)) return true;
  std::fprintf(stderr, "make_fuzz_seeds: cannot write %s: %s\n", (folder / name).c_str(), std::strerror(errno));
  return false;
}

bool WriteArchiveSeeds(const fs::path& folder) {
  bool ok = Write(folder, "empty.lobeset", {});
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    ArchiveContents contents;
    contents.points = SyntheticSweep(kind, 5, 1000000, 30000000);
    contents.description = DescriptionNaming(kind);
    ok &= Write(folder, "kind" + std::to_string(kind) + ".lobeset", EncodeArchive(contents));
  }

  // One sweep in every encoding of its count and description.
  ArchiveContents base;
  base.points = SyntheticSweep(2, 3, 3500000, 7000000);
  base.description = DescriptionNaming(2);
  struct Variant {
    const char* name;
    CountForm count;
    TextEncoding encoding;
    LengthForm length;
  };
  const Variant variants[] = {
      {"long_count", CountForm::Long, TextEncoding::Narrow, LengthForm::Shortest},
      {"utf16", CountForm::Shortest, TextEncoding::Utf16, LengthForm::Shortest},
      {"length16", CountForm::Shortest, TextEncoding::Narrow, LengthForm::Bits16},
      {"length32", CountForm::Shortest, TextEncoding::Narrow, LengthForm::Bits32},
      {"length64", CountForm::Shortest, TextEncoding::Narrow, LengthForm::Bits64},
      {"utf16_length64", CountForm::Long, TextEncoding::Utf16, LengthForm::Bits64},
  };
  for (const Variant& v : variants) {
    ArchiveContents contents = base;
    contents.countForm = v.count;
    contents.encoding = v.encoding;
    contents.lengthForm = v.length;
    ok &= Write(folder, std::string(v.name) + ".lobeset", EncodeArchive(contents));
  }

  ArchiveContents trailing = base;
  trailing.trailing = {0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  ok &= Write(folder, "trailing.lobeset", EncodeArchive(trailing));

  ArchiveContents odd = base;
  odd.description = std::string("Instrument: QZ-13") + '\0' + "; hidden after a NUL";
  odd.points[0].reserved = 0xDEADBEEF;
  ok &= Write(folder, "nul_in_description.lobeset", EncodeArchive(odd));

  ArchiveContents longText = base;
  longText.description = DescriptionNaming(12, std::string(300, 'x'));
  longText.encoding = TextEncoding::Utf16;
  ok &= Write(folder, "long_utf16.lobeset", EncodeArchive(longText));

  // Cut inside the count, a record, the length prefix and the text.
  const Bytes whole = EncodeArchive(trailing);
  for (const std::size_t cut : {1u, 2u + 30u, 2u + 3u * 56u + 1u, 2u + 3u * 56u + 5u}) {
    ok &= Write(folder, "cut" + std::to_string(cut) + ".lobeset", Bytes(whole.begin(), whole.begin() + cut));
  }
  return ok;
}

// Settings texts as a profile may hold them, well-formed or not.
bool WriteNumberSeeds(const fs::path& folder) {
  const char* texts[] = {"3.5", "1e+012", "1E+12",    "43.525861",    "  -12.5e-3xyz", "1d5",         ".5",
                         "-0",  "abc",    "",         "1.79769e+308", "4.94066e-324",  "1e999",       "0x1p3",
                         "inf", "nan",    "123456.5", "999999999000", "+.e5",          "0.000099999", "99999950000"};
  bool ok = true;
  int index = 0;
  for (const char* text : texts) {
    ok &= Write(folder, "text" + std::to_string(index++), Bytes(text, text + std::strlen(text)));
  }
  return ok;
}

void AppendDouble(Bytes& out, double value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Kind byte, flag byte (1: Rswr, 2: the kind's compensation, 4: Rup and
// Uopen), the values, then 52-byte records.
bool WriteTouchstoneSeeds(const fs::path& folder) {
  bool ok = true;
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    Bytes bytes = {static_cast<std::uint8_t>(kind), 0};
    if (kind == 9) {
      bytes[1] = 1;
      AppendDouble(bytes, 75.0);
    }
    for (const ArchivePoint& point : SyntheticSweep(kind, 4, 1000000, 4294967295u)) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(point.frequency >> (8 * i)));
      bytes.insert(bytes.end(), point.payload.begin(), point.payload.end());
    }
    ok &= Write(folder, "kind" + std::to_string(kind), bytes);
  }
  // R = -Z0, X = 0 puts 0/0 into S11.
  Bytes nan = {7, 0, 0x40, 0x42, 0x0F, 0x00};
  const Payload payload = DirectImpedancePayload(-50.0, 0.0);
  nan.insert(nan.end(), payload.begin(), payload.end());
  ok &= Write(folder, "minus_z0", nan);
  return ok;
}

// Layout byte, kind byte, Z0, description length and text, then 20-byte
// points (hertz, R, X): every layout over one sweep, with odd numbers.
bool WriteSweepTextSeeds(const fs::path& folder) {
  bool ok = true;
  const std::string description = "Instrument: QZ-13;\r\n\x01\\\xE9 note";
  for (int layout = 0; layout < 128; layout += 3) {
    Bytes bytes = {static_cast<std::uint8_t>(layout), 2};
    AppendDouble(bytes, layout % 2 ? 75.0 : 50.0);
    bytes.push_back(static_cast<std::uint8_t>(description.size()));
    bytes.insert(bytes.end(), description.begin(), description.end());
    const struct {
      std::uint32_t hz;
      double r, x;
    } points[] = {{0, 50, 0}, {1, 25, 10}, {14200000, -50, 0}, {4294967295u, 0, 0}, {7, 1e300, -1e-300}};
    for (const auto& p : points) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(p.hz >> (8 * i)));
      AppendDouble(bytes, p.r);
      AppendDouble(bytes, p.x);
    }
    ok &= Write(folder, "layout" + std::to_string(layout), bytes);
  }
  return ok;
}

// Port byte ('1': one-port, '2': two-port, by the low bit), then Touchstone
// text: each option, format and parameter, comments, noise data, and the
// lines the reader refuses.
bool WriteTouchstoneReaderSeeds(const fs::path& folder) {
  const char* texts[] = {
      "1! one-port\r\n# MHz S RI R 50\r\n! Format: Frequency S-real S-imaginary\r\n1.000000 0.1234 -0.5678\r\n"
      "2.000000 0.2 0.3\r\n",
      "1# hz z ma r 75\n1 1.5 -30\n2 2 45\n",
      "1# GHz Y DB\n0.5 -3 90 ! comment\n\n1.5\t-6\t-90\n",
      "11 0.5 90\n2 0.4 80",
      "1# R 25 RI kHz\n+1.5E+02 .5 -0.25e0\n# Hz MA\n",
      "2# GHz S RI R 50\n1 0.1 0.2 0.9 0 0.9 0 0.3 0.4\n2 0.5 0.6 0.8 0 0.8 0 0.3 0.4\n1 2.0 0.5 90 0.3\n",
      "2# MHz Z RI\n1 2 0 1 0 1 0 1 0\n",
      "1# MHz RI\n1 0.5\n",
      "1# THz\n1 2 3\n",
      "1[Version] 2.0\n# MHz S RI R 50\n",
      "11 nan inf\n-1 1e999 0x10\n",
  };
  bool ok = true;
  int index = 0;
  for (const char* text : texts) {
    ok &= Write(folder, "text" + std::to_string(index++), Bytes(text, text + std::strlen(text)));
  }
  return ok;
}

// Session files: every key, texts that need quoting, and values refused.
bool WriteSessionFileSeeds(const fs::path& folder) {
  const char* texts[] = {
      "[Session]\npreviewed=/a/b.lobeset\npinned-1=/a/c.lobeset\npinned-8=\"/x, y; z\\\\w \"\nmarkers=7.05 14.2\n"
      "window=6.9 7.4\nswr-limit=2.5\nswr-scale=log\nband-plan=iaru1\n",
      "[Session]\nmarkers=1e308 0 -0\nwindow=0 1e-300\nswr-scale=linear\nunknown=1\n",
      "[Session]\npreviewed=@@at\npinned-2=a,b, c\nband-plan=\"@x\"\n",
      "[Session]\nswr-limit=1\n",
      "[Session]\nwindow=7 6\n",
      "[Session]\nmarkers=1 2 x\n",
      "[Other]\nkey=value\n",
      "[Session\nmarkers=1\n",
  };
  bool ok = true;
  int index = 0;
  for (const char* text : texts) {
    ok &= Write(folder, "session" + std::to_string(index++), Bytes(text, text + std::strlen(text)));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUTPUT\n");
    return 2;
  }
  const fs::path output = argv[1];
  bool ok = true;
  const struct {
    const char* target;
    bool (*write)(const fs::path&);
  } targets[] = {{"fuzz_sweep_archive", WriteArchiveSeeds}, {"fuzz_archive_streaming", WriteArchiveSeeds},
                 {"fuzz_number_text", WriteNumberSeeds},    {"fuzz_touchstone", WriteTouchstoneSeeds},
                 {"fuzz_sweep_text", WriteSweepTextSeeds},  {"fuzz_touchstone_reader", WriteTouchstoneReaderSeeds},
                 {"fuzz_session_file", WriteSessionFileSeeds}};
  for (const auto& t : targets) {
    std::error_code error;
    fs::create_directories(output / t.target, error);
    ok &= t.write(output / t.target);
  }
  return ok ? 0 : 1;
}
