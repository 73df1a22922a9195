// A session file of any bytes: refused or read, never a crash; what is read
// is written again as a session file that reads back as the same values.
#include <cstdint>

#include "fuzz_input.h"
#include "profile/preview_session.h"

using namespace lobeset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  const Result<PreviewSession> read = ReadSessionFileText(input.text());
  if (!read.ok()) {
    LOBESET_FUZZ_CHECK(read.status().code == ErrorCode::BadText && !read.status().detail.empty());
    return 0;
  }
  const Result<PreviewSession> again = ReadSessionFileText(SessionFileText(*read));
  LOBESET_FUZZ_CHECK(again.ok() && *again == *read);
  return 0;
}
