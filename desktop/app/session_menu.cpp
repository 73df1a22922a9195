#include "session_menu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "conversion/document.h"
#include "desktop/preview/archive_name.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_report.h"
#include "desktop/preview/preview_session_restorer.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "settings/preview_session_profile.h"

namespace lobeset::ui {
namespace {

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString SessionFilter() { return QObject::tr("Sessions (*.lobesession);;All files (*)"); }

}  // namespace

SessionMenu::SessionMenu(CconvertLobesetDoc& document, ProfileStore& profile, SweepPreviewWidget& preview, QMenu& file,
                         QAction* before, QObject* parent)
    : QObject(parent),
      m_document(document),
      m_profile(profile),
      m_preview(preview),
      m_restorer(new PreviewSessionRestorer(
          preview.state(),
          [this](const std::string& path) {
            const ConversionSession& session = m_document.Session();
            m_preview.showArchive(path, session.KindForArchiveNamingNone(), session.Calibration());
          },
          this)),
      m_prompts(DesktopPrompts()) {
  auto* save = new QAction(tr("Save &Session..."), &file);
  save->setObjectName(QStringLiteral("ID_FILE_SAVE_SESSION"));
  save->setStatusTip(tr("Save the pinned sweeps, markers, zoom and SWR limit to a file"));
  connect(save, &QAction::triggered, this, &SessionMenu::saveSessionAs);
  auto* open = new QAction(tr("Open Sess&ion..."), &file);
  open->setObjectName(QStringLiteral("ID_FILE_OPEN_SESSION"));
  open->setStatusTip(tr("Put back the pinned sweeps, markers, zoom and SWR limit of a saved session"));
  connect(open, &QAction::triggered, this, &SessionMenu::openSessionFile);
  m_saveReport = new QAction(tr("Save &Report..."), &file);
  m_saveReport->setObjectName(QStringLiteral("ID_FILE_SAVE_REPORT"));
  m_saveReport->setStatusTip(tr("Save the plots, summary, band coverage and markers as one HTML page"));
  connect(m_saveReport, &QAction::triggered, this, &SessionMenu::saveReportAs);
  file.insertActions(before, {open, save, m_saveReport});
  // A report needs a sweep to show.
  const auto enableReport = [this] { m_saveReport->setEnabled(m_preview.state()->sweep() != nullptr); };
  connect(preview.state(), &PreviewState::shownChanged, this, enableReport);
  enableReport();

  connect(m_restorer, &PreviewSessionRestorer::notice, this, [this](const QString& text) {
    m_notices << text;
    emit notice(m_notices.join(QLatin1Char(' ')));
  });
}

SessionMenu::~SessionMenu() = default;

void SessionMenu::setBandPlan(ChosenBandPlan plan, ChosenBandPlanKey key) {
  m_plan = std::move(plan);
  m_planKey = std::move(key);
}

QWidget* SessionMenu::dialogParent() const { return m_preview.window(); }

void SessionMenu::restore(const PreviewSession& session, bool previewIt) {
  m_notices.clear();
  const ConversionSession& conversion = m_document.Session();
  m_restorer->restore(session, previewIt, conversion.KindForArchiveNamingNone(), conversion.Calibration());
}

void SessionMenu::restoreFromProfile(bool previewIt) {
  const ReadPreviewSessionResult read = LoadPreviewSession(m_profile);
  restore(read.session, previewIt);
  // What the profile held that is no value is left out, said once.
  for (const std::string& refused : read.refused) m_notices << QString::fromStdString(refused);
  if (!read.refused.empty()) emit notice(m_notices.join(QLatin1Char(' ')));
}

void SessionMenu::saveToProfile() { SavePreviewSession(m_profile, CapturePreviewSession(*m_preview.state())); }

bool SessionMenu::saveSession(const QString& path) {
  PreviewSession session = CapturePreviewSession(*m_preview.state());
  if (m_planKey) session.bandPlan = m_planKey();
  const Status written = WriteSessionFile(Bytes(path), session);
  if (!written.ok()) m_prompts.warn(dialogParent(), QString::fromStdString(Message(written)));
  return written.ok();
}

bool SessionMenu::openSession(const QString& path) {
  const Result<PreviewSession> read = ReadSessionFile(Bytes(path));
  if (!read.ok()) {
    m_prompts.warn(dialogParent(),
                   tr("The session %1 was not opened. %2").arg(path, QString::fromStdString(Message(read.status()))));
    return false;
  }
  restore(*read, true);
  if (!read->bandPlan.empty()) emit bandPlanOpened(QString::fromStdString(read->bandPlan));
  return true;
}

bool SessionMenu::saveReport(const QString& path) {
  const std::optional<BandPlan> plan = m_plan ? m_plan() : std::nullopt;
  const Status written = SavePreviewReport(m_preview, plan ? &*plan : nullptr, Bytes(path));
  if (!written.ok()) m_prompts.warn(dialogParent(), QString::fromStdString(Message(written)));
  return written.ok();
}

void SessionMenu::saveSessionAs() {
  const QString path = m_prompts.chooseSaveFile(dialogParent(), tr("Save Session"), QString(), SessionFilter());
  if (!path.isEmpty()) (void)saveSession(path);
}

void SessionMenu::openSessionFile() {
  const QString path = m_prompts.chooseOpenFile(dialogParent(), tr("Open Session"), SessionFilter());
  if (!path.isEmpty()) (void)openSession(path);
}

void SessionMenu::saveReportAs() {
  const PreviewState& state = *m_preview.state();
  if (!state.sweep()) return;
  // Beside the archive, named after it.
  const QFileInfo archive(DisplayPath(state.shown()->path));
  const QString suggested = archive.dir().filePath(archive.completeBaseName() + QStringLiteral(".html"));
  const QString path =
      m_prompts.chooseSaveFile(dialogParent(), tr("Save Report"), suggested, tr("HTML pages (*.html *.htm)"));
  if (!path.isEmpty()) (void)saveReport(path);
}

}  // namespace lobeset::ui
