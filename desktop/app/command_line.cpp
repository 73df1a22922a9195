#include "desktop/app/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include "desktop/app/program_version.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {
namespace {

// The name the program is started by, which the help's usage line shows: the
// executable the build makes and the package installs.
constexpr char kExecutableName[] = "convertLobeset";

}  // namespace

DesktopCommandLine ParseDesktopCommandLine(int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Converts .lobeset sweep archives into Touchstone .s1p files, and previews their sweeps "
                     "beside those of Touchstone files."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QStringLiteral("A .lobeset archive to open, or a Touchstone .s1p or .s2p file to preview."),
      QStringLiteral("[file]"));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  DesktopCommandLine result;
  if (!parser.parse(arguments)) {
    result.action = DesktopCommandLine::Action::UsageError;
    result.text = parser.errorText() + QStringLiteral("\n");
    return result;
  }
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    result.action = DesktopCommandLine::Action::PrintHelp;
    // Before the application exists the parser does not know the name.
    result.text = parser.helpText().replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kExecutableName));
    return result;
  }
  if (parser.isSet(version)) {
    result.action = DesktopCommandLine::Action::PrintVersion;
    result.text = QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramTitle), GetProgramVersion());
    return result;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return result;
  // The decoded text may have lost bytes that are not valid text; the
  // file is opened with the argument's own bytes.
  for (int i = 1; i < argc; ++i) {
    if (arguments[i] == positional.front() && (arguments[i] != QStringLiteral("--"))) {
      result.fileToOpen = argv[i];
      break;
    }
  }
  return result;
}

}  // namespace lobeset::ui
