// Converts one archive as a whole process, for timing end to end:
//
//   convert_one stream   IN OUT   streaming conversion (the command line's path)
//   convert_one document IN OUT   load all points, then write (the desktop's path)
//   convert_one blocks   IN OUT THREADS POINTS
//                                 streaming, in blocks of POINTS points on
//                                 THREADS threads (the block size's cost)
//   convert_one floor    IN OUT BYTES
//                                 read IN through a 1 MB buffer and write BYTES
//                                 bytes to OUT: what any conversion must do
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batch/archive_conversion.h"
#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "touchstone/touchstone.h"

using namespace lobeset;

namespace {

int Floor(const char* in, const char* out, long long bytes) {
  std::vector<char> buffer(1 << 20);
  const int input = ::open(in, O_RDONLY);
  if (input < 0) return 1;
  while (::read(input, buffer.data(), buffer.size()) > 0) {
  }
  ::close(input);
  std::memset(buffer.data(), 'x', buffer.size());
  const int output = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (output < 0) return 1;
  for (long long left = bytes; left > 0;) {
    const ssize_t written = ::write(output, buffer.data(), static_cast<std::size_t>(std::min<long long>(left, 1 << 20)));
    if (written <= 0) return 1;
    left -= written;
  }
  return ::close(output) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: convert_one stream|document|floor IN OUT [BYTES]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const CalibrationValues values = EffectiveDefaults();
  if (mode == "floor" && argc == 5) return Floor(argv[2], argv[3], std::atoll(argv[4]));
  if (mode == "stream") {
    const StreamedConversion result = ConvertArchiveStreaming(argv[2], argv[3], 0, values);
    if (!result.ok()) std::fprintf(stderr, "%s\n", Message(result.readStatus.ok() ? result.writeStatus : result.readStatus).c_str());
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
