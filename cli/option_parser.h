#pragma once
// Options in the GNU manner on plain bytes: "-j 4", "-j4", "-j=4", "-qn",
// "--jobs 4", "--jobs=4", "--" ending the options, "-" a path; and the
// help text that lists them, descriptions wrapped at 79 columns.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lobeset::cli {

struct OptionDescription {
  std::vector<std::string_view> names;  // without dashes; a one-letter name is a short option
  std::string description;
  std::string_view valueName;  // empty: the option takes no value
};

struct ParsedArguments {
  // Per option of the table, in its order: whether it was given and every
  // value it was given, in argument order.
  std::vector<bool> given;
  std::vector<std::vector<std::string>> values;
  std::vector<std::string> positional;
  std::string problem;  // empty when every argument parsed

  [[nodiscard]] bool Given(std::size_t option) const { return given[option]; }
  // The value given last.
  [[nodiscard]] const std::string& Value(std::size_t option) const;
};

// Parses `arguments` (without the program's name) against `options`. A
// short option that takes a value takes the rest of its argument, else the
// next argument, whatever that looks like.
[[nodiscard]] ParsedArguments ParseArguments(std::span<const OptionDescription> options,
                                             std::span<const std::string> arguments);

// "--name" for a long name, "-n" for a short one.
[[nodiscard]] std::string Spelled(std::string_view name);

// The help: usage line with `programPath`, the description, the options and
// the positional argument, each with its description wrapped.
struct HelpLayout {
  std::string_view programPath;
  std::string_view description;
  std::string_view positionalName;
  std::string_view positionalSyntax;
  std::string_view positionalDescription;
};
[[nodiscard]] std::string HelpText(std::span<const OptionDescription> options, const HelpLayout& layout);

}  // namespace lobeset::cli
