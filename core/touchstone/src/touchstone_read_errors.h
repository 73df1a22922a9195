#pragma once
// What the Touchstone reader refuses, and how each refusal is worded: every
// text the reader shows is made here.

#include <cstdint>
#include <string_view>

#include "base/status.h"

namespace lobeset::touchstone_read {

Status FileTooLarge(std::uint64_t bytes);
Status WrongCount(std::uint64_t line, int expected, int found);
Status NotANumber(std::uint64_t line, std::string_view token);
Status OutOfRange(std::uint64_t line, std::string_view token);
Status BadFrequency(std::uint64_t line, std::string_view token);
Status UnknownOption(std::uint64_t line, std::string_view token);
Status MissingReference(std::uint64_t line);
Status BadReference(std::uint64_t line, std::string_view token);
Status UnreadParameter(std::uint64_t line, std::string_view token);
Status VersionTwoKeyword(std::uint64_t line, std::string_view token);

}  // namespace lobeset::touchstone_read
