#pragma once
// The application: one document, one main window, the file named on the
// command line opened at start.

#include <QApplication>
#include <memory>
#include <string>

#include "desktop/app/command_line.h"
#include "desktop/form/prompts.h"
#include "settings/program_state.h"

namespace lobeset {
class CconvertLobesetDoc;
}

namespace lobeset::ui {

class CMainFrame;

class CconvertLobesetApp : public QApplication {
  Q_OBJECT

 public:
  // argv after Qt's own options are taken out may name one archive to open,
  // or ask for the help or the version (see commandLine()).
  CconvertLobesetApp(int& argc, char** argv);
  ~CconvertLobesetApp() override;

  // Replaces the dialogs and warning boxes (tests answer them).
  void setPrompts(Prompts prompts);

  // Creates the document and the main window, loads the calibration values,
  // opens the archive named on the command line and shows the window. False when that archive cannot be read: its
  // message has been shown, and the program should end without showing the form.
  [[nodiscard]] bool initInstance();

  // The same with the archive to open given (empty: none); a second call
  // starts over with a new document and window.
  [[nodiscard]] bool startWith(const std::string& fileToOpen);

  // Writes the calibration values back to the settings profile; called once
  // after the event loop has ended (also when the start failed after the
  // values were loaded; nothing is written when nothing was loaded).
  void exitInstance();

  // What the command line asked for; anything but Run is printed by main()
  // instead of starting.
  [[nodiscard]] const DesktopCommandLine& commandLine() const { return m_commandLine; }

  [[nodiscard]] CMainFrame* mainFrame() const { return m_frame.get(); }
  [[nodiscard]] ProgramState& state() { return m_state; }
  [[nodiscard]] CconvertLobesetDoc* document() const { return m_document.get(); }

 private:
  void reportLoadFailure(const std::string& message);

  DesktopCommandLine m_commandLine;
  Prompts m_prompts;
  ProgramState m_state;
  std::unique_ptr<CconvertLobesetDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace lobeset::ui
