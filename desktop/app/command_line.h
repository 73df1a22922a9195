#pragma once
// The desktop program's command line: --help and --version print and end
// the program; otherwise the first argument that is not an option names an
// archive to open or a Touchstone file to preview, as file-system bytes.

#include <QString>
#include <string>

namespace lobeset::ui {

struct DesktopCommandLine {
  enum class Action { Run, PrintHelp, PrintVersion, UsageError };
  Action action = Action::Run;
  std::string fileToOpen;  // empty: none; otherwise the argument's own bytes
  QString text;            // the help, version or error text to print
};

// `argv` as QApplication leaves it, with Qt's own options taken out.
DesktopCommandLine ParseDesktopCommandLine(int argc, char** argv);

}  // namespace lobeset::ui
