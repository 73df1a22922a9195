// Converts one archive as a whole process, for timing end to end:
//
//   convert_one stream   IN OUT   streaming conversion (the command line's path)
//   convert_one document IN OUT   load all points, then write (the desktop's path)
//   convert_one blocks   IN OUT THREADS POINTS
//                                 streaming, in blocks of POINTS points on
//                                 THREADS threads (the block size's cost)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "conversion/archive_conversion.h"
#include "touchstone/touchstone.h"

using namespace lobeset;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: convert_one stream|document|blocks IN OUT [THREADS POINTS]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const CalibrationValues values = EffectiveDefaults();
  if (mode == "stream") {
    const StreamedConversion result = ConvertArchiveStreaming(argv[2], argv[3], 0, values);
    if (!result.ok())
      std::fprintf(stderr, "%s\n", Message(result.readStatus.ok() ? result.writeStatus : result.readStatus).c_str());
    return result.ok() ? 0 : 1;
  }
  if (mode == "blocks" && argc == 6) {
    const auto threads = static_cast<unsigned>(std::atoi(argv[4]));
    ThreadBudget budget(threads, threads - 1);
    const StreamedConversion result = ConvertArchiveStreaming(
        argv[2], argv[3], [](std::optional<InstrumentKind> named) { return named.value_or(0); }, values, {},
        BlockParallelism{&budget, static_cast<std::size_t>(std::atoll(argv[5])), 0});
    return result.ok() ? 0 : 1;
  }
  if (mode == "document") {
    const Result<SweepArchive> archive = ReadSweepArchive(argv[2]);
    if (!archive.ok()) return 1;
    const InstrumentKind kind = archive->description ? DetectInstrumentKind(*archive->description).value_or(0) : 0;
    return WriteTouchstone(archive->points, kind, values, argv[3]).ok() ? 0 : 1;
  }
  return 2;
}
