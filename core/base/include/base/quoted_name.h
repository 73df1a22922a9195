#pragma once
// File names as messages show them. A name is text from outside: one that
// holds a carriage return or an escape sequence would rewrite the line it is
// printed on ("Well Done!" over a failure) or hide what follows it. Such a
// name is shown quoted as GNU tools quote it ("shell-escape"): in single
// quotes, its unprintable bytes as $'\r\033' escapes, so that it reads
// unambiguously and pastes back into a shell as the same bytes.

#include <string>
#include <string_view>

namespace lobeset {

// `name` unchanged when it is valid UTF-8 without control characters (C0,
// DEL, C1); otherwise quoted: "zz\r\e[2K.lobeset" -> 'zz'$'\r\033''[2K.lobeset'.
std::string QuoteIfUnprintable(std::string_view name);

}  // namespace lobeset
