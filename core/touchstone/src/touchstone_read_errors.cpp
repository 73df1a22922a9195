#include "touchstone_read_errors.h"

#include <string>

#include "touchstone/sweep_text.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset::touchstone_read {
namespace {

// A token as the user typed it, quoted; a long one cut, so that one line of
// a hostile file cannot fill the message box.
std::string Quoted(std::string_view token) {
  constexpr std::size_t kShown = 32;
  std::string text = "\"" + EscapedText(token.substr(0, kShown));
  if (token.size() > kShown) text += "...";
  return text + "\"";
}

}  // namespace

Status FileTooLarge(std::uint64_t bytes) {
  return Status::BadText(0, "The file holds " + std::to_string(bytes) + " bytes; Touchstone files over " +
                                std::to_string(kMaxTouchstoneFileBytes >> 20) + " MiB are not read.");
}

Status WrongCount(std::uint64_t line, int expected, int found) {
  return Status::BadText(line,
                         "expected " + std::to_string(expected) + " numbers, found " + std::to_string(found) + ".");
}

Status NotANumber(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, Quoted(token) + " is not a number.");
}

Status OutOfRange(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, Quoted(token) + " is too large a number.");
}

Status BadFrequency(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, "the frequency " + Quoted(token) + " is negative or too large.");
}

Status UnknownOption(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, Quoted(token) +
                                   " is not an option; the option line takes a frequency unit "
                                   "(Hz, kHz, MHz, GHz), a parameter (S, Y, Z), a format (RI, MA, DB) "
                                   "and R with the reference resistance.");
}

Status MissingReference(std::uint64_t line) {
  return Status::BadText(line, "\"R\" needs the reference resistance after it.");
}

Status BadReference(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, "the reference resistance " + Quoted(token) + " is not a positive number.");
}

Status UnreadParameter(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, Quoted(token) + " parameters are not read; only S, Y and Z are.");
}

Status VersionTwoKeyword(std::uint64_t line, std::string_view token) {
  return Status::BadText(line, "Touchstone 2 keywords such as " + Quoted(token) + " are not read.");
}

}  // namespace lobeset::touchstone_read
