// The archive reader and the instrument detection on whatever it read.
#include <cstdint>

#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "fuzz_input.h"

using namespace lobeset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(input.bytes()));

  if (!archive.ok()) {
    LOBESET_FUZZ_CHECK(!Message(archive.status()).empty());
    return 0;
  }
  // Every record the reader returns came out of the bytes: a 2-byte count,
  // 56 bytes each, and at least one byte of string length after them.
  LOBESET_FUZZ_CHECK(size == 0 || 2 + archive->points.size() * 56 + 1 <= size);
  LOBESET_FUZZ_CHECK(archive->description.has_value() == (size != 0));
  if (archive->description) {
    if (const auto kind = DetectInstrumentKind(*archive->description)) {
      LOBESET_FUZZ_CHECK(IsValidKind(*kind));
      LOBESET_FUZZ_CHECK(archive->description->find("Instrument: ") != std::string::npos);
    }
  }
  return 0;
}
