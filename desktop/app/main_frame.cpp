#include "main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/byte_source.h"
#include "conversion/document.h"
#include "desktop/app/about_dlg.h"
#include "desktop/app/lock_keys.h"
#include "desktop/app/output_options_menu.h"
#include "desktop/app/recent_files_menu.h"
#include "desktop/app/session_menu.h"
#include "desktop/app/window_state.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "settings/band_plan_profile.h"
#include "settings/impedance_view_profile.h"
#include "settings/preview_view_profile.h"
#include "settings/profile_store.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset::ui {

namespace {
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime == nullptr) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}
}  // namespace

CMainFrame::CMainFrame(CconvertLobesetDoc& document, ProfileStore& profile, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_profile(profile), m_prompts(DesktopPrompts()) {
  // The title names the program only, never the loaded archive.
  setWindowTitle(QString::fromLatin1(kProgramTitle));
  setAcceptDrops(true);

  m_view = new CconvertLobesetView(document);
  createMenus();
  createShortcuts();
  createStatusBar();
  createPreview();
  createSessionMenu();
  createProgress();
  connect(m_view, &CconvertLobesetView::statusMessage, m_message, &QLabel::setText);
}

CMainFrame::~CMainFrame() { qApp->removeEventFilter(this); }

void CMainFrame::setPrompts(Prompts prompts) {
  m_prompts = prompts;
  m_preview->setPrompts(prompts);
  m_session->setPrompts(prompts);
  m_view->setPrompts(std::move(prompts));
}

void CMainFrame::createMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  // Ctrl+O is the window's shortcut (createShortcuts), shown here only: a
  // second one on the action would make the key ambiguous.
  QAction* open = file->addAction(
      tr("&Open...") + QLatin1Char('\t') + QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText), this,
      &CMainFrame::OnFileOpen);
  open->setObjectName(QStringLiteral("ID_FILE_OPEN"));
  open->setStatusTip(tr("Open an archive, or preview a Touchstone file"));
  m_afterOpen = file->addSeparator();
  QAction* exit = file->addAction(tr("E&xit"), this, &QWidget::close);
  exit->setObjectName(QStringLiteral("ID_APP_EXIT"));
  exit->setStatusTip(tr("Quit the application; prompts to save documents"));
  m_recentFiles = new RecentFilesMenu(m_profile, *file, exit);
  connect(m_recentFiles, &RecentFilesMenu::openRequested, this, &CMainFrame::openRecentFile);

  auto* options = new OutputOptionsMenu(m_document.Session(), m_profile, this);
  menuBar()->addMenu(options);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  QAction* about =
      help->addAction(tr("&About %1...").arg(QString::fromLatin1(kProgramTitle)), this, &CMainFrame::OnAbout);
  about->setObjectName(QStringLiteral("ID_APP_ABOUT"));
  about->setStatusTip(tr("Display program information, version number and copyright"));

  // Closing a menu brings back the idle text, also over a batch result.
  for (QMenu* menu : {file, static_cast<QMenu*>(options), help})
    connect(menu, &QMenu::aboutToHide, this, &CMainFrame::showIdleText);
}

void CMainFrame::createShortcuts() {
  // Only New and Open: the clipboard and undo keys stay with the folder
  // fields, and there is nothing to save.
  auto* fileNew = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
  connect(fileNew, &QShortcut::activated, this, &CMainFrame::OnFileNew);
  auto* fileOpen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(fileOpen, &QShortcut::activated, this, &CMainFrame::OnFileOpen);
}

QLabel* CMainFrame::createIndicator(const QString& text, const char* id) {
  auto* pane = new QLabel(this);
  pane->setObjectName(QString::fromLatin1(id));
  pane->setAlignment(Qt::AlignCenter);
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
  pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusBar()->addPermanentWidget(pane);
  return pane;
}

void CMainFrame::createStatusBar() {
  statusBar()->setObjectName(QStringLiteral("AFX_IDW_STATUS_BAR"));
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("ID_SEPARATOR"));
  statusBar()->addWidget(m_message, 1);
  m_caps = createIndicator(tr("CAP"), "ID_INDICATOR_CAPS");
  m_num = createIndicator(tr("NUM"), "ID_INDICATOR_NUM");
  m_scroll = createIndicator(tr("SCRL"), "ID_INDICATOR_SCRL");
  showIdleText();
  updateLockIndicators();
  // Lock keys change with key presses anywhere, and while another window
  // has the keyboard.
  qApp->installEventFilter(this);
}

void CMainFrame::createPreview() {
  m_preview = new SweepPreviewWidget;
  // A window made smaller than the plots need scrolls them, like the form.
  m_previewArea = new QScrollArea;
  m_previewArea->setObjectName(QStringLiteral("PreviewArea"));
  m_previewArea->setWidgetResizable(true);
  m_previewArea->setFrameShape(QFrame::NoFrame);
  m_previewArea->setWidget(m_preview);

  // The form keeps its size; every pixel more goes to the plots.
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setObjectName(QStringLiteral("FormPreviewSplitter"));
  m_splitter->addWidget(m_view);
  m_splitter->addWidget(m_previewArea);
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  m_splitter->setCollapsible(0, false);
  m_splitter->setCollapsible(1, false);
  setCentralWidget(m_splitter);

  connect(m_view, &CconvertLobesetView::previewRequested, this, &CMainFrame::showPreview);
  connect(m_view, &CconvertLobesetView::listReplaced, m_preview, &SweepPreviewWidget::clearPreview);
}

void CMainFrame::createSessionMenu() {
  auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("FileMenu"));
  m_session = new SessionMenu(m_document, m_profile, *m_preview, *file, m_afterOpen, this);
  connect(m_session, &SessionMenu::notice, m_message, &QLabel::setText);
  // The band plan is the preview's choice, which the profile keeps at exit.
  BandPlanChoice* plan = m_preview->state()->bandPlan();
  m_session->setBandPlan(
      [plan] { return plan->plan() ? std::optional(*plan->plan()) : std::nullopt; },
      [plan] { return plan->name().value_or(std::string()); });
  connect(m_session, &SessionMenu::bandPlanOpened, plan, [plan](const QString& key) {
    plan->choose(key.isEmpty() ? std::nullopt : std::optional(key.toStdString()));
  });
}

void CMainFrame::showPreview(const std::string& archivePath) {
  m_previewRequested = true;
  // The kind a conversion started now would use for an archive that names
  // none, read now and passed on by value: the preview never changes it.
  const ConversionSession& session = m_document.Session();
  m_preview->showArchive(archivePath, session.KindForArchiveNamingNone(), session.Calibration());
}

void CMainFrame::createProgress() {
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("BatchProgress"));
  m_progress->setFormat(tr("%v of %m"));
  // Wide enough for the count in any style.
  m_progress->setFixedWidth(m_progress->fontMetrics().horizontalAdvance(QStringLiteral("000000 of 000000")) + 60);
  m_progress->hide();
  // Left of the lock-key panes: index 1 is the first place after the message.
  statusBar()->insertPermanentWidget(1, m_progress);
  connect(m_view, &CconvertLobesetView::batchStarted, this, &CMainFrame::onBatchStarted);
  connect(m_view, &CconvertLobesetView::batchProgress, this, &CMainFrame::onBatchProgress);
  connect(m_view, &CconvertLobesetView::batchFinished, this, &CMainFrame::onBatchFinished);
}

// Nothing else may load into the document while a batch runs: the menus and
// the preview are disabled with the form (keys and drops are held back by the
// form's batch pump).
void CMainFrame::onBatchStarted(std::size_t total) {
  menuBar()->setEnabled(false);
  m_previewArea->setEnabled(false);
  // The result of the batch before is no news any more.
  m_message->setText(tr("Converting…"));
  if (total == 0) return;
  m_progress->setRange(0, static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
  m_progress->setValue(0);
  m_progress->show();
}

void CMainFrame::onBatchProgress(std::size_t done, std::size_t) {
  m_progress->setValue(static_cast<int>(std::min<std::size_t>(done, INT_MAX)));
}

void CMainFrame::onBatchFinished() {
  m_progress->hide();
  m_previewArea->setEnabled(true);
  menuBar()->setEnabled(true);
}

void CMainFrame::showIdleText() { m_message->setText(tr("Ready")); }

void CMainFrame::showStartNotices(const std::vector<std::string>& notices) {
  QStringList texts;
  for (const std::string& notice : notices) texts << QString::fromStdString(notice);
  if (!texts.isEmpty()) m_message->setText(texts.join(QLatin1Char(' ')));
}

QString CMainFrame::messageText() const {
  // A highlighted menu item's prompt shows over the pane while it lasts.
  const QString prompt = statusBar()->currentMessage();
  return prompt.isEmpty() ? m_message->text() : prompt;
}

void CMainFrame::updateLockIndicators() {
  const std::optional<LockKeys> keys = ReadLockKeys();
  m_caps->setText(keys && keys->caps ? tr("CAP") : QString());
  m_num->setText(keys && keys->num ? tr("NUM") : QString());
  m_scroll->setText(keys && keys->scroll ? tr("SCRL") : QString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // A key event reaches the window first and then each widget; counting it
  // at the window reads the indicators once per key.
  const bool keyReleased = event->type() == QEvent::KeyRelease && watched->isWindowType();
  if (keyReleased || event->type() == QEvent::ApplicationActivate) updateLockIndicators();
  return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::openDocumentFile(const std::string& path) {
  if (IsTouchstoneFileName(path)) return openTouchstoneFile(path);
  if (!m_document.OnOpenDocument(path).ok()) return false;
  // The window keeps its size: the preview of the archive needs the room
  // more than the form needs a snug frame.
  showPreview(path);
  m_recentFiles->add(path);
  return true;
}

// A Touchstone file converts to nothing: the document keeps its archive, and
// the preview shows the file's sweep or why it cannot be read. Only a file
// that is there to read is remembered.
bool CMainFrame::openTouchstoneFile(const std::string& path) {
  showPreview(path);
  if (FileByteSource::Open(path).ok()) {
    m_recentFiles->add(path);
  } else {
    m_recentFiles->remove(path);
  }
  return true;
}

void CMainFrame::openRecentFile(const std::string& path) {
  if (!openDocumentFile(path)) m_recentFiles->remove(path);
}

void CMainFrame::sizeForFirstStart() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  // Most of the screen, for the plots; Qt keeps it no smaller than the
  // form's minimum, and a screen too small for that leaves the form scrolling.
  const QRect room = screen->availableGeometry();
  QRect place(QPoint(), room.size() * kFirstStartShare);
  place.moveCenter(room.center());
  setGeometry(place);
}

bool CMainFrame::restoreWindowState() {
  const WindowChoices choices = ReadWindowChoices(m_profile);
  m_view->setLastChosenFolders({choices.inputFolder, choices.outputFolder});
  m_preview->pinColours().restore(choices.pinColours);
  m_preview->state()->setView(LoadPreviewView(m_profile));
  m_preview->state()->bandPlan()->restore(LoadBandPlanName(m_profile));
  m_preview->state()->setImpedanceView(LoadImpedanceView(m_profile));
  m_session->restoreFromProfile(!m_previewRequested);
  return RestoreWindowState(m_profile, *this, *m_splitter);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  const CconvertLobesetView::ChosenFolders& folders = m_view->lastChosenFolders();
  const WindowChoices choices{folders.input, folders.output, m_preview->pinColours().toText()};
  m_profile.Update([&](ProfileStore& store) {
    SaveWindowState(store, *this, *m_splitter);
    SaveWindowChoices(store, choices);
  });
  SavePreviewView(m_profile, m_preview->state()->view());
  SaveBandPlanName(m_profile, m_preview->state()->bandPlan()->name());
  SaveImpedanceView(m_profile, m_preview->state()->plotChoices().impedanceView);
  m_session->saveToProfile();
  QMainWindow::closeEvent(event);
}

void CMainFrame::OnFileNew() {
  // The document keeps nothing worth resetting; New fits the window to the
  // form, the one command that makes it smaller.
  m_view->OnInitialUpdate();
}

void CMainFrame::OnFileOpen() {
  const QString path = m_prompts.chooseArchive(this);
  if (path.isEmpty()) return;
  (void)openDocumentFile(QFile::encodeName(path).toStdString());
}

void CMainFrame::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = DroppedFiles(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  // One after the other; the last one that loads stays the document. A
  // folder is listed as Browse... would list it.
  for (const std::string& path : paths) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
      m_view->listFolder(QFile::decodeName(QByteArray::fromStdString(path)));
    else
      (void)openDocumentFile(path);
  }
}

}  // namespace lobeset::ui
