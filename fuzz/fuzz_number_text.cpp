// The number text module: parsing settings text, and formatting whatever
// double comes out of it or out of the raw bytes.
//
// Four checks beyond memory safety:
// - where the text uses only the characters of the decimal grammar, the
//   parse agrees bit for bit with the C library's strtod (d/D read as e);
// - the number prefix of the text parses to the same value as the text;
// - a formatted normal value parses back to a value that formats the same,
//   so settings written at exit are stable from one run to the next;
// - fixed notation never outgrows the buffer size it promises, and the
//   four-decimal path writes what the general one does.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "touchstone/number_text.h"

using namespace lobeset;

namespace {

bool OnlyDecimalGrammar(std::string_view text) {
  return text.find_first_not_of("0123456789.+-eEdD \t\n\v\f\r") == std::string_view::npos;
}

void CheckAgainstStrtod(std::string_view text) {
  std::string c_text(text);
  for (char& c : c_text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  const char* begin = c_text.c_str();
  char* end = nullptr;
  const double expected = std::strtod(begin, &end);
  const double parsed = ParseNumber(text);
  if (end == begin) {
    LOBESET_FUZZ_CHECK(parsed == 0.0);
    return;
  }
  LOBESET_FUZZ_CHECK(std::memcmp(&expected, &parsed, sizeof parsed) == 0);
}

void CheckFormatting(double value) {
  // A heap block of exactly the promised size, so an overrun is reported.
  const auto buffer = std::make_unique<char[]>(kFixedBufferSize);
  for (const int decimals : {4, 6}) {
    const char* end = FormatFixed(buffer.get(), value, decimals);
    LOBESET_FUZZ_CHECK(end > buffer.get() && end - buffer.get() <= kFixedBufferSize);
  }
  // The Touchstone writer's four-decimal path writes the same text.
  const char* end = FormatFixed(buffer.get(), value, 4);
  const std::string fixed(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
  end = FormatFixedFourDecimals(buffer.get(), value);
  LOBESET_FUZZ_CHECK(std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get())) == fixed);
  const std::string general = FormatGeneral(value);
  LOBESET_FUZZ_CHECK(!general.empty());
  // Subnormals carry fewer than six significant digits, so their text may
  // read back as a neighbour: 1.0000037e-318 prints "1e-318", which is nearest
  // to 9.9999875e-319.
  if (std::isnormal(value)) LOBESET_FUZZ_CHECK(FormatGeneral(ParseNumber(general)) == general);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  const std::string_view text = input.text();

  const double parsed = ParseNumber(text);
  if (OnlyDecimalGrammar(text)) CheckAgainstStrtod(text);
  // The prefix kept for a number too large to print reads as the same value.
  const double fromPrefix = ParseNumber(NumberPrefix(text));
  LOBESET_FUZZ_CHECK(std::memcmp(&fromPrefix, &parsed, sizeof parsed) == 0);
  CheckFormatting(parsed);

  // The same bytes as a double's bits reach every value: NaN payloads,
  // subnormals, the largest magnitudes.
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckFormatting(bits);
  }
  return 0;
}
