// The command line's archive reader, which streams the records of an archive
// file straight into the Touchstone writer, checked against the document's
// path on the same bytes: reading them whole and writing the points. Both
// must fail alike or write the same file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "conversion/archive_conversion.h"
#include "fuzz_input.h"
#include "touchstone/touchstone.h"

using namespace lobeset;

namespace {

void RemoveWorkFolder();

// One folder for the whole run, removed at exit.
const std::string& WorkFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_archive_streaming.XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  // Registered after the name exists, so it runs before the name is destroyed.
  static const bool removeAtExit = std::atexit(RemoveWorkFolder) == 0;
  (void)removeAtExit;
  return folder;
}

const std::string kArchive = "/in.lobeset";
const std::string kStreamed = "/streamed.s1p";
const std::string kLoaded = "/loaded.s1p";

void RemoveWorkFolder() {
  for (const std::string& name : {kArchive, kStreamed, kLoaded}) ::unlink((WorkFolder() + name).c_str());
  ::rmdir(WorkFolder().c_str());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  const std::string archivePath = WorkFolder() + kArchive;
  const std::string streamedPath = WorkFolder() + kStreamed;
  const std::string loadedPath = WorkFolder() + kLoaded;
  {
    std::ofstream out(archivePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.bytes().data()), static_cast<std::streamsize>(size));
    LOBESET_FUZZ_CHECK(out.good());
  }
  // The kind carried over from an earlier archive, for one that names none.
  const InstrumentKind carried = static_cast<InstrumentKind>(size % kInstrumentKindCount);
  const CalibrationValues values = EffectiveDefaults();

  const StreamedConversion streamed = ConvertArchiveStreaming(archivePath, streamedPath, carried, values);
  const Result<SweepArchive> loaded = LoadSweepArchive(MemoryByteSource(input.bytes()));

  if (!loaded.ok()) {
    LOBESET_FUZZ_CHECK(!streamed.readStatus.ok());
    LOBESET_FUZZ_CHECK(Message(streamed.readStatus) == Message(loaded.status()));
    LOBESET_FUZZ_CHECK(::access(streamedPath.c_str(), F_OK) != 0);
    return 0;
  }
  LOBESET_FUZZ_CHECK(streamed.ok());
  std::optional<InstrumentKind> named;
  if (loaded->description) named = DetectInstrumentKind(*loaded->description);
  LOBESET_FUZZ_CHECK(streamed.namedKind == named);
  LOBESET_FUZZ_CHECK(streamed.kindUsed == named.value_or(carried));

  LOBESET_FUZZ_CHECK(WriteTouchstone(loaded->points, named.value_or(carried), values, loadedPath).ok());
  LOBESET_FUZZ_CHECK(ReadAll(streamedPath) == ReadAll(loadedPath));
  ::unlink(streamedPath.c_str());
  ::unlink(loadedPath.c_str());
  return 0;
}
