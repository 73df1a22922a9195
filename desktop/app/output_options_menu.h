#pragma once
// The Options menu: the layout Convert writes, with the same choices as
// lobeset2s1p's options. CSV or Touchstone files; for Touchstone the
// values (RI, MA, DB), the parameter (S, Z), the frequency unit and the
// metadata comments, which stay as chosen but are disabled while CSV is;
// and the model for archives that name no analyzer (lobeset2s1p's
// --analyzer), carried over from the archive before unless one is chosen.
//
// A choice goes into the conversion session at once, so the next Convert
// uses it, and into the group "Output" of the user's settings profile
// (settings/output_profile.h).

#include <QMenu>
#include <functional>
#include <optional>
#include <vector>

#include "impedance/instrument_kind.h"
#include "touchstone/output_format.h"

class QAction;
class QActionGroup;

namespace lobeset {
class ConversionSession;
class ProfileStore;
}  // namespace lobeset

namespace lobeset::ui {

class OutputOptionsMenu : public QMenu {
  Q_OBJECT

 public:
  // `session` and `profile` must outlive the menu.
  OutputOptionsMenu(ConversionSession& session, ProfileStore& profile, QWidget* parent = nullptr);

  // Shows the session's layout in the checks; done before the menu opens.
  void syncWithSession();

 private:
  using Change = std::function<void(OutputFormat&)>;
  QActionGroup* createGroup(QMenu* menu);
  QAction* addChoice(QMenu* menu, QActionGroup* group, const QString& text, const char* id, const QString& tip,
                     Change change, std::function<bool(const OutputFormat&)> isChosen);
  void choose(const Change& change);
  void addAnalyzerChoices();

  ConversionSession& m_session;
  ProfileStore& m_profile;
  struct Choice {
    QAction* action;
    std::function<bool(const OutputFormat&)> isChosen;
  };
  std::vector<Choice> m_choices;
  std::vector<QAction*> m_touchstoneOnly;  // submenus and the metadata item
  struct AnalyzerChoice {
    QAction* action;
    std::optional<InstrumentKind> kind;  // empty: carried over
  };
  std::vector<AnalyzerChoice> m_analyzerChoices;
};

}  // namespace lobeset::ui
