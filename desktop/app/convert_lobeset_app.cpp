#include "convert_lobeset_app.h"

#include "base/write_signals.h"
#include "conversion/document.h"
#include "desktop/app/app_icon.h"
#include "desktop/app/main_frame.h"
#include "desktop/app/program_version.h"
#include "desktop/form/convert_lobeset_view.h"
#include "settings/output_profile.h"

namespace lobeset::ui {
namespace {

// The desktop entry the package installs (<id>.desktop, the id of its
// AppStream metadata), by which the desktop matches the program's windows to
// its name and icon.
constexpr char kDesktopFileName[] = LOBESET_APP_ID;

}  // namespace

CconvertLobesetApp::CconvertLobesetApp(int& argc, char** argv) : QApplication(argc, argv), m_prompts(DesktopPrompts()) {
  IgnoreWriteSignals();
  setApplicationName(QString::fromLatin1(kProgramTitle));
  setDesktopFileName(QString::fromLatin1(kDesktopFileName));
  setWindowIcon(AppIcon());
  setApplicationVersion(GetProgramVersion());
  // QApplication has removed its own options; what is left is ours.
  m_commandLine = ParseDesktopCommandLine(argc, argv);
}

CconvertLobesetApp::~CconvertLobesetApp() = default;

void CconvertLobesetApp::setPrompts(Prompts prompts) {
  m_prompts = std::move(prompts);
  if (m_frame) m_frame->setPrompts(m_prompts);
}

void CconvertLobesetApp::reportLoadFailure(const std::string& message) {
  QWidget* parent = m_frame && m_frame->isVisible() ? m_frame.get() : nullptr;
  m_prompts.warn(parent, QString::fromUtf8(message));
}

void CconvertLobesetApp::exitInstance() { m_state.SaveCalibrationParameters(); }

bool CconvertLobesetApp::initInstance() { return startWith(m_commandLine.fileToOpen); }

bool CconvertLobesetApp::startWith(const std::string& fileToOpen) {
  m_frame.reset();
  // The one profile of this run, read completely before anything is
  // written to it; every group below is read and saved through it.
  m_state.OpenUserProfile();
  // The layout the Options menu chose last (the command line never reads
  // it), in the session before the menu shows it.
  const LoadedOutputFormat output = LoadOutputFormat(m_state.Store());
  m_state.Session().SetFormat(output.format);
  m_state.Session().SetKindForUnnamed(output.analyzer);
  m_document = std::make_unique<CconvertLobesetDoc>(m_state.Session(),
                                                    [this](const std::string& message) { reportLoadFailure(message); });
  m_frame = std::make_unique<CMainFrame>(*m_document, m_state.Store());
  m_frame->setPrompts(m_prompts);
  m_state.LoadCalibrationParameters();
  std::vector<std::string> notices = m_state.LoadWarnings();
  notices.insert(notices.end(), output.warnings.begin(), output.warnings.end());
  m_frame->showStartNotices(notices);

  if (!fileToOpen.empty() && !m_frame->openDocumentFile(fileToOpen)) return false;
  // A window that was closed before comes back as the user left it; the
  // first one is sized for the plots.
  if (!m_frame->restoreWindowState()) m_frame->sizeForFirstStart();
  m_frame->show();
  return true;
}

}  // namespace lobeset::ui
