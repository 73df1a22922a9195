#pragma once
// The main window: the form and beside it the preview, which takes the room
// the form does not need; the status bar with its message and lock-key
// panes, the File (Open, the archives opened last), Options and Help menus,
// Ctrl+N and Ctrl+O, and opening archives (and previewing Touchstone files)
// given on the command line, chosen with Open or from the recent files, or
// dropped on the window.

#include <QMainWindow>
#include <cstddef>
#include <string>
#include <vector>

#include "desktop/form/prompts.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QSplitter;

namespace lobeset {
class CconvertLobesetDoc;
class ProfileStore;
}  // namespace lobeset

namespace lobeset::ui {

class CconvertLobesetView;
class RecentFilesMenu;
class SessionMenu;
class SweepPreviewWidget;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and its status bar. `document` and `profile` (the
  // run's settings profile, which keeps the window's state and the Options
  // menu's choice) must outlive the frame.
  CMainFrame(CconvertLobesetDoc& document, ProfileStore& profile, QWidget* parent = nullptr);
  ~CMainFrame() override;

  void setPrompts(Prompts prompts);

  // Loads the archive at `path` (file-system bytes) as the document,
  // previews it and lists it first among the recent files; the window keeps
  // its size. A failure has been shown to the user by the document's
  // reporter when this returns false. A Touchstone file (.s1p, .s2p) is
  // only previewed, its failure shown there: that is always true.
  bool openDocumentFile(const std::string& path);

  [[nodiscard]] CconvertLobesetView* view() const { return m_view; }
  [[nodiscard]] SweepPreviewWidget* preview() const { return m_preview; }
  // The text of the status bar's message pane.
  [[nodiscard]] QString messageText() const;

  // Puts what loading the settings found wrong into the message pane, once:
  // the next message replaces it. Nothing for no notices.
  void showStartNotices(const std::vector<std::string>& notices);

  // The window's size, place and splitter as saved by the last run that
  // closed its window, the folders and pin colours chosen then, and the
  // preview's session (whose previewed archive only when no other is); false
  // when there was no size and place to restore.
  bool restoreWindowState();

  // The place of a window with none to restore: kFirstStartShare of the
  // screen's free room in each direction, centred on it.
  static constexpr double kFirstStartShare = 0.8;
  void sizeForFirstStart();

 public slots:
  void OnFileNew();
  void OnFileOpen();
  void OnAbout();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  void createShortcuts();
  void createStatusBar();
  void createPreview();
  void createSessionMenu();
  void createProgress();
  void showPreview(const std::string& archivePath);
  bool openTouchstoneFile(const std::string& path);
  void openRecentFile(const std::string& path);
  void onBatchStarted(std::size_t total);
  void onBatchProgress(std::size_t done, std::size_t total);
  void onBatchFinished();
  QLabel* createIndicator(const QString& text, const char* id);
  void showIdleText();
  void updateLockIndicators();

  CconvertLobesetDoc& m_document;
  ProfileStore& m_profile;
  Prompts m_prompts;
  CconvertLobesetView* m_view = nullptr;
  QLabel* m_message = nullptr;
  QLabel* m_caps = nullptr;
  QLabel* m_num = nullptr;
  QLabel* m_scroll = nullptr;
  QSplitter* m_splitter = nullptr;
  QScrollArea* m_previewArea = nullptr;
  SweepPreviewWidget* m_preview = nullptr;
  QProgressBar* m_progress = nullptr;
  RecentFilesMenu* m_recentFiles = nullptr;
  SessionMenu* m_session = nullptr;
  QAction* m_afterOpen = nullptr;   // the session's commands go before it
  bool m_previewRequested = false;  // an archive is previewed before the session is restored
};

}  // namespace lobeset::ui
