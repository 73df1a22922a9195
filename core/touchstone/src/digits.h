#pragma once
// Decimal digits of unsigned integers, two at a time from one table.

#include <cstring>

namespace lobeset::digits {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes exactly `count` digits of `value` (its lowest ones, zero-padded).
template <typename Unsigned>
inline void WriteDigits(char* out, Unsigned value, int count) {
  while (count >= 2) {
    count -= 2;
    std::memcpy(out + count, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + value % 10);
}

}  // namespace lobeset::digits
