#include "option_parser.h"

#include <algorithm>
#include <optional>

namespace lobeset::cli {
namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kWidestNameColumn = 50;
constexpr std::string_view kIndentation = "  ";

class Parser {
 public:
  Parser(std::span<const OptionDescription> options, std::span<const std::string> arguments)
      : m_options(options), m_arguments(arguments) {
    m_parsed.given.assign(options.size(), false);
    m_parsed.values.assign(options.size(), {});
  }

  ParsedArguments Run() {
    bool onlyPaths = false;
    for (m_next = 0; m_next < m_arguments.size(); ++m_next) {
      const std::string& argument = m_arguments[m_next];
      if (onlyPaths || argument.size() <= 1 || argument[0] != '-') {
        m_parsed.positional.push_back(argument);
      } else if (argument[1] == '-') {
        if (argument.size() == 2) {
          onlyPaths = true;
          continue;
        }
        const std::string_view name = std::string_view(argument).substr(2, argument.find('=') - 2);
        if (Register(name)) TakeValue(name, argument);
      } else {
        ShortOptions(argument);
      }
    }
    if (m_problem.empty() && !m_unknown.empty()) {
      if (m_unknown.size() == 1) {
        m_problem = "Unknown option '" + m_unknown.front() + "'.";
      } else {
        m_problem = "Unknown options: ";
        for (std::size_t i = 0; i < m_unknown.size(); ++i) m_problem += (i == 0 ? "" : ", ") + m_unknown[i];
        m_problem += ".";
      }
    }
    m_parsed.problem = m_problem;
    return std::move(m_parsed);
  }

 private:
  std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_options.size(); ++i) {
      if (std::ranges::find(m_options[i].names, name) != m_options[i].names.end()) return i;
    }
    return std::nullopt;
  }

  // Marks the option given; an unknown name is remembered for the problem.
  bool Register(std::string_view name) {
    const std::optional<std::size_t> option = Find(name);
    if (!option) {
      m_unknown.emplace_back(name);
      return false;
    }
    m_parsed.given[*option] = true;
    return true;
  }

  // The value after "=" in `argument`, else the next argument; a switch
  // with "=" is a problem. The problem of a later option replaces that of
  // an earlier one.
  void TakeValue(std::string_view name, const std::string& argument) {
    const std::optional<std::size_t> option = Find(name);
    if (!option) return;
    const std::size_t assign = argument.find('=');
    if (m_options[*option].valueName.empty()) {
      if (assign != std::string::npos) m_problem = "Unexpected value after '" + argument.substr(0, assign) + "'.";
      return;
    }
    if (assign != std::string::npos) {
      m_parsed.values[*option].push_back(argument.substr(assign + 1));
    } else if (++m_next < m_arguments.size()) {
      m_parsed.values[*option].push_back(m_arguments[m_next]);
    } else {
      m_problem = "Missing value after '" + argument + "'.";
    }
  }

  // "-qn", "-j4", "-j=4", "-qj 4": letters up to the first that takes a
  // value, which takes the rest of the argument or else the next one.
  void ShortOptions(const std::string& argument) {
    std::string_view name;
    for (std::size_t pos = 1; pos < argument.size(); ++pos) {
      name = std::string_view(argument).substr(pos, 1);
      if (!Register(name)) continue;
      const std::size_t option = *Find(name);
      const bool atLastLetter = pos + 1 == argument.size();
      if (!m_options[option].valueName.empty()) {
        if (atLastLetter) break;
        if (argument[pos + 1] == '=') ++pos;
        m_parsed.values[option].push_back(argument.substr(pos + 1));
        return;
      }
      if (!atLastLetter && argument[pos + 1] == '=') break;
    }
    TakeValue(name, argument);
  }

  std::span<const OptionDescription> m_options;
  std::span<const std::string> m_arguments;
  std::size_t m_next = 0;
  ParsedArguments m_parsed;
  std::vector<std::string> m_unknown;
  std::string m_problem;
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string NameColumn(const OptionDescription& option) {
  std::string names;
  for (const std::string_view name : option.names) names += (names.empty() ? "" : ", ") + Spelled(name);
  if (!option.valueName.empty()) names += " <" + std::string(option.valueName) + ">";
  return names;
}

// `names` in a column `width` wide and `description` wrapped beside it. A
// line breaks at the last blank before it grows past the column's room;
// the first character of each further line is not counted, so those may
// be one character longer.
std::string Wrapped(std::string_view names, std::size_t width, std::string_view description) {
  std::string text;
  std::size_t nameIndex = 0;
  const auto nameSection = [&] {
    std::string section(names.substr(std::min(nameIndex, names.size()), width));
    nameIndex += section.size();
    return section;
  };
  const std::size_t room = kHelpWidth - (kIndentation.size() + width + 1);
  const std::size_t length = description.size();
  std::size_t lineStart = 0;
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t lastBlank = kNone;
  std::size_t x = 0;
  for (std::size_t i = 0; i < length; ++i) {
    ++x;
    const char c = description[i];
    if (IsSpace(c)) lastBlank = i;
    std::optional<std::size_t> breakAt;
    std::size_t nextLineStart = 0;
    if (x > room && lastBlank != kNone) {
      breakAt = lastBlank;
      nextLineStart = lastBlank + 1;
    } else if ((x > room - 1 && lastBlank == kNone) || i == length - 1) {
      breakAt = i + 1;
      nextLineStart = i + 1;
    } else if (c == '\n') {
      breakAt = i;
      nextLineStart = i + 1;
    }
    if (!breakAt) continue;
    std::string name = nameSection();
    name.resize(std::max(name.size(), width), ' ');
    text += std::string(kIndentation) + name + ' ';
    text += description.substr(lineStart, *breakAt - lineStart);
    text += '\n';
    x = 0;
    lastBlank = kNone;
    lineStart = nextLineStart;
    if (lineStart < length && IsSpace(description[lineStart])) ++lineStart;
    i = lineStart;
  }
  while (nameIndex < names.size()) text += std::string(kIndentation) + nameSection() + '\n';
  return text;
}

}  // namespace

const std::string& ParsedArguments::Value(std::size_t option) const {
  static const std::string kNone;
  return values[option].empty() ? kNone : values[option].back();
}

ParsedArguments ParseArguments(std::span<const OptionDescription> options, std::span<const std::string> arguments) {
  return Parser(options, arguments).Run();
}

std::string Spelled(std::string_view name) { return (name.size() == 1 ? "-" : "--") + std::string(name); }

std::string HelpText(std::span<const OptionDescription> options, const HelpLayout& layout) {
  std::vector<std::string> nameColumns;
  std::size_t widest = 0;
  for (const OptionDescription& option : options) {
    nameColumns.push_back(NameColumn(option));
    widest = std::max(widest, nameColumns.back().size());
  }
  // A blank between the names and their description.
  const std::size_t width = std::min(kWidestNameColumn, widest + 1);

  std::string text = "Usage: " + std::string(layout.programPath) + " [options] " +
                     std::string(layout.positionalSyntax) + "\n" + std::string(layout.description) + "\n\nOptions:\n";
  for (std::size_t i = 0; i < options.size(); ++i) text += Wrapped(nameColumns[i], width, options[i].description);
  text += "\nArguments:\n";
  text += Wrapped(layout.positionalName, width, layout.positionalDescription);
  return text;
}

}  // namespace lobeset::cli
