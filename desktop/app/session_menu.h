#pragma once
// The File menu's session and report commands: "Save session…" and "Open
// session…" (profile/preview_session.h) and "Save report…" (one HTML page
// of what the preview shows); and the session the profile keeps between
// runs, put back at start.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "bands/band_plan.h"
#include "desktop/form/prompts.h"
#include "profile/preview_session.h"

class QAction;
class QMenu;

namespace lobeset {
class CconvertLobesetDoc;
class ProfileStore;
}  // namespace lobeset

namespace lobeset::ui {

class PreviewSessionRestorer;
class SweepPreviewWidget;

class SessionMenu : public QObject {
  Q_OBJECT

 public:
  // The plan the band coverage is measured against, and its key; none when no plan is chosen.
  using ChosenBandPlan = std::function<std::optional<BandPlan>()>;
  using ChosenBandPlanKey = std::function<std::string()>;

  // Adds the commands to `file` before `before`. Everything given must
  // outlive the menu.
  SessionMenu(CconvertLobesetDoc& document, ProfileStore& profile, SweepPreviewWidget& preview, QMenu& file,
              QAction* before, QObject* parent = nullptr);
  ~SessionMenu() override;

  void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
  void setBandPlan(ChosenBandPlan plan, ChosenBandPlanKey key);

  // The session of the last run; `previewIt` false when another archive is
  // previewed already. Archives that cannot be read are named by notice().
  void restoreFromProfile(bool previewIt);
  // Keeps the preview's session in the profile for the next run.
  void saveToProfile();

  // Each false when the file was not written or refused, after a warning.
  bool saveSession(const QString& path);
  bool openSession(const QString& path);
  bool saveReport(const QString& path);

 public slots:
  void saveSessionAs();
  void openSessionFile();
  void saveReportAs();

 signals:
  // What a restore left out, all of it so far.
  void notice(const QString& text);
  // A session file named a band plan: the key to choose.
  void bandPlanOpened(const QString& key);

 private:
  void restore(const PreviewSession& session, bool previewIt);
  [[nodiscard]] QWidget* dialogParent() const;

  CconvertLobesetDoc& m_document;
  ProfileStore& m_profile;
  SweepPreviewWidget& m_preview;
  PreviewSessionRestorer* m_restorer;
  QAction* m_saveReport = nullptr;
  Prompts m_prompts;
  ChosenBandPlan m_plan;
  ChosenBandPlanKey m_planKey;
  QStringList m_notices;
};

}  // namespace lobeset::ui
