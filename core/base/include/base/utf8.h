#pragma once
// UTF-8 as names from outside hold it, or not.

#include <cstddef>
#include <string>
#include <string_view>

namespace lobeset {

// The length of the UTF-8 character at the start of `text` (1 to 4), or 0
// when it starts with bytes that are not UTF-8 (a stray continuation byte,
// an overlong form, a surrogate, a code point beyond U+10FFFF, a truncated
// sequence) or is empty.
std::size_t Utf8CharacterLength(std::string_view text);

// `text` as a JSON string, quotes included: quotes, backslashes and
// control characters escaped, and each byte that is not part of valid UTF-8
// as U+FFFD, so that any bytes make a valid document.
std::string JsonString(std::string_view text);

// `text` with each byte that is not part of valid UTF-8 as U+FFFD, as
// names from outside read once decoded (the program's path in its help).
std::string WithInvalidUtf8Replaced(std::string_view text);

}  // namespace lobeset
