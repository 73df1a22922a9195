#pragma once
// UTF-16 description text to the program's narrow character set (UTF-8).

#include <cstdint>
#include <span>
#include <string>

namespace lobeset {

// Converts little-endian UTF-16 code units to UTF-8. An unpaired surrogate
// becomes U+FFFD; a zero code unit stays a NUL byte.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> units);

}  // namespace lobeset
