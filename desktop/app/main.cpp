// convertLobeset: the desktop converter from sweep archives to Touchstone.
#include <cstdio>

#include "desktop/app/command_line.h"
#include "desktop/app/convert_lobeset_app.h"

namespace {

// Prints the help, the version or the usage error; the exit status.
int Answer(const lobeset::ui::DesktopCommandLine& commandLine) {
  const bool error = commandLine.action == lobeset::ui::DesktopCommandLine::Action::UsageError;
  std::fputs(commandLine.text.toLocal8Bit().constData(), error ? stderr : stdout);
  return error ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using Action = lobeset::ui::DesktopCommandLine::Action;
  // --help and --version need no display, so they are answered before the
  // application connects to one. Qt's own options (-platform ...) are not
  // known yet here; a command line with them is read again below.
  const lobeset::ui::DesktopCommandLine early = lobeset::ui::ParseDesktopCommandLine(argc, argv);
  if (early.action == Action::PrintHelp || early.action == Action::PrintVersion) return Answer(early);

  lobeset::ui::CconvertLobesetApp app(argc, argv);
  if (app.commandLine().action != Action::Run) return Answer(app.commandLine());
  const int status = app.initInstance() ? app.exec() : 1;
  app.exitInstance();
  return status;
}
