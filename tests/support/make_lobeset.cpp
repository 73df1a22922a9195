// make_lobeset: writes a sample sweep archive.
//
//   make_lobeset --kind K --points N [--start HZ] [--stop HZ] [--utf16]
//                [--long-count] [--anonymous] [--truncated]
//                [--resonances 0|1|2] OUTPUT
//
// --resonances shapes the reactance of a direct-impedance kind's antenna:
// one resonance in the middle (the default), two, or none.
//
// --anonymous leaves the analyzer out of the description, so a reader keeps
// the kind of the archive it read before. --truncated ends the file halfway
// through its point records, as an interrupted copy leaves it, so that
// readers have a broken archive to report.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive_writer.h"

using namespace lobeset;
using namespace lobeset::tools;

// A point record: 4 reserved bytes, the 32-bit frequency, the payload.
constexpr std::size_t kRecordBytes = 4 + 4 + kPayloadSize;

int main(int argc, char** argv) {
  int kind = 7;
  int resonances = 1;
  long long points = 201;
  long long startHz = 1000000;
  long long stopHz = 30000000;
  ArchiveContents contents;
  bool anonymous = false;
  bool truncated = false;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "make_lobeset: %s needs a value\n", what);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--kind")
      kind = std::atoi(next("--kind"));
    else if (arg == "--points")
      points = std::atoll(next("--points"));
    else if (arg == "--start")
      startHz = std::atoll(next("--start"));
    else if (arg == "--stop")
      stopHz = std::atoll(next("--stop"));
    else if (arg == "--utf16")
      contents.encoding = TextEncoding::Utf16;
    else if (arg == "--long-count")
      contents.countForm = CountForm::Long;
    else if (arg == "--anonymous")
      anonymous = true;
    else if (arg == "--resonances")
      resonances = std::atoi(next("--resonances"));
    else if (arg == "--truncated")
      truncated = true;
    else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "make_lobeset: unknown option %s\n", arg.c_str());
      return 2;
    } else
      output = argv[i];
  }
  if (!output || !IsValidKind(kind) || points < 0 || points > 0xFFFFFFFFLL || startHz < 0 || stopHz > 0xFFFFFFFFLL ||
      startHz > stopHz || resonances < 0 || resonances > 2) {
    std::fprintf(stderr,
                 "usage: make_lobeset --kind 0..12 --points N [--start HZ] [--stop HZ] [--utf16] [--long-count] "
                 "[--anonymous] [--truncated] [--resonances 0|1|2] OUTPUT\n");
    return 2;
  }
  contents.points = SyntheticSweep(kind, static_cast<std::uint32_t>(points), static_cast<std::uint32_t>(startHz),
                                   static_cast<std::uint32_t>(stopHz), resonances);
  contents.description = anonymous ? std::string("Sweep exported without analyzer name") : DescriptionNaming(kind);
  std::vector<std::uint8_t> bytes = EncodeArchive(contents);
  if (truncated) {
    // The count announces every point; only the first half of the record
    // bytes (and nothing after them) is kept.
    const std::size_t countBytes = contents.countForm == CountForm::Long || points >= 0xFFFF ? 6 : 2;
    bytes.resize(countBytes + static_cast<std::size_t>(points) * kRecordBytes / 2);
  }
  if (!WriteFile(output, bytes)) {
    std::fprintf(stderr, "make_lobeset: cannot write %s: %s\n", output, std::strerror(errno));
    return 1;
  }
  return 0;
}
