#include "desktop/app/output_options_menu.h"

#include <QActionGroup>

#include "conversion/session.h"
#include "settings/output_profile.h"
#include "settings/profile_store.h"

namespace lobeset::ui {

OutputOptionsMenu::OutputOptionsMenu(ConversionSession& session, ProfileStore& profile, QWidget* parent)
    : QMenu(tr("&Options"), parent), m_session(session), m_profile(profile) {
  setObjectName(QStringLiteral("OptionsMenu"));

  QActionGroup* files = createGroup(this);
  addChoice(
      this, files, tr("&Touchstone Files (.s1p)"), "ID_OUTPUT_TOUCHSTONE", tr("Convert into Touchstone files (.s1p)"),
      [](OutputFormat& f) { f.file = FileKind::Touchstone; },
      [](const OutputFormat& f) { return f.file == FileKind::Touchstone; });
  addChoice(
      this, files, tr("&CSV Files (.csv)"), "ID_OUTPUT_CSV",
      tr("Convert into CSV files (.csv): frequency, SWR, return loss, R, X, |Z| and S11 per point"),
      [](OutputFormat& f) { f.file = FileKind::Csv; }, [](const OutputFormat& f) { return f.file == FileKind::Csv; });
  addSeparator();

  QMenu* data = addMenu(tr("Touchstone &Values"));
  data->setObjectName(QStringLiteral("TouchstoneValuesMenu"));
  QActionGroup* dataGroup = createGroup(data);
  const struct {
    TouchstoneData value;
    QString text;
    const char* id;
    QString tip;
  } dataChoices[] = {
      {TouchstoneData::RealImaginary, tr("&Real and Imaginary (RI)"), "ID_TOUCHSTONE_RI",
       tr("Touchstone values as real and imaginary parts")},
      {TouchstoneData::MagnitudeAngle, tr("&Magnitude and Angle (MA)"), "ID_TOUCHSTONE_MA",
       tr("Touchstone values as magnitude and angle in degrees")},
      {TouchstoneData::DecibelAngle, tr("&dB and Angle (DB)"), "ID_TOUCHSTONE_DB",
       tr("Touchstone values as magnitude in dB and angle in degrees")},
  };
  for (const auto& c : dataChoices) {
    addChoice(
        data, dataGroup, c.text, c.id, c.tip, [v = c.value](OutputFormat& f) { f.data = v; },
        [v = c.value](const OutputFormat& f) { return f.data == v; });
  }

  QMenu* parameter = addMenu(tr("Touchstone &Parameter"));
  parameter->setObjectName(QStringLiteral("TouchstoneParameterMenu"));
  QActionGroup* parameterGroup = createGroup(parameter);
  addChoice(
      parameter, parameterGroup, tr("&S11"), "ID_PARAMETER_S", tr("Write the reflection coefficient S11"),
      [](OutputFormat& f) { f.parameter = NetworkParameter::S; },
      [](const OutputFormat& f) { return f.parameter == NetworkParameter::S; });
  addChoice(
      parameter, parameterGroup, tr("&Z (Normalised)"), "ID_PARAMETER_Z",
      tr("Write the impedance divided by the reference resistance"),
      [](OutputFormat& f) { f.parameter = NetworkParameter::Z; },
      [](const OutputFormat& f) { return f.parameter == NetworkParameter::Z; });

  QMenu* unit = addMenu(tr("&Frequency Unit"));
  unit->setObjectName(QStringLiteral("FrequencyUnitMenu"));
  QActionGroup* unitGroup = createGroup(unit);
  const struct {
    FrequencyUnit value;
    QString text;
    const char* id;
  } unitChoices[] = {
      {FrequencyUnit::Hz, tr("&Hz"), "ID_UNIT_HZ"},
      {FrequencyUnit::KHz, tr("&kHz"), "ID_UNIT_KHZ"},
      {FrequencyUnit::MHz, tr("&MHz"), "ID_UNIT_MHZ"},
      {FrequencyUnit::GHz, tr("&GHz"), "ID_UNIT_GHZ"},
  };
  for (const auto& c : unitChoices) {
    addChoice(
        unit, unitGroup, c.text, c.id, tr("Touchstone frequencies in %1").arg(QString(c.text).remove('&')),
        [v = c.value](OutputFormat& f) { f.unit = v; }, [v = c.value](const OutputFormat& f) { return f.unit == v; });
  }

  QAction* metadata = addChoice(
      this, nullptr, tr("&Metadata Comments"), "ID_OUTPUT_METADATA",
      tr("Add comment lines to Touchstone files: source, description, analyzer, calibration, version"),
      [this](OutputFormat& f) { f.metadata = !m_session.Format().metadata; },
      [](const OutputFormat& f) { return f.metadata; });
  m_touchstoneOnly = {data->menuAction(), parameter->menuAction(), unit->menuAction(), metadata};
  addSeparator();
  addAnalyzerChoices();

  connect(this, &QMenu::aboutToShow, this, &OutputOptionsMenu::syncWithSession);
  syncWithSession();
}

QActionGroup* OutputOptionsMenu::createGroup(QMenu* menu) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  return group;
}

QAction* OutputOptionsMenu::addChoice(QMenu* menu, QActionGroup* group, const QString& text, const char* id,
                                      const QString& tip, Change change,
                                      std::function<bool(const OutputFormat&)> isChosen) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(id));
  action->setStatusTip(tip);
  action->setCheckable(true);
  if (group != nullptr) group->addAction(action);
  // Each item changes only its own part of the session's layout, so that
  // checks that are out of date never carry over into the session.
  connect(action, &QAction::triggered, this, [this, change = std::move(change)] { choose(change); });
  m_choices.push_back({action, std::move(isChosen)});
  return action;
}

void OutputOptionsMenu::choose(const Change& change) {
  OutputFormat format = m_session.Format();
  change(format);
  m_session.SetFormat(format);
  SaveOutputFormat(m_profile, format);
  syncWithSession();
}

// The model for archives that name none: the one carried over from the
// archive before, or one chosen here; both kinds of file use it.
void OutputOptionsMenu::addAnalyzerChoices() {
  QMenu* menu = addMenu(tr("&Analyzer for Unnamed Archives"));
  menu->setObjectName(QStringLiteral("AnalyzerMenu"));
  QActionGroup* group = createGroup(menu);
  const auto add = [&](const QString& text, const QString& id, const QString& tip, std::optional<InstrumentKind> kind) {
    QAction* action = menu->addAction(text);
    action->setObjectName(id);
    action->setStatusTip(tip);
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] {
      m_session.SetKindForUnnamed(kind);
      SaveAnalyzerChoice(m_profile, kind);
      syncWithSession();
    });
    m_analyzerChoices.push_back({action, kind});
  };
  add(tr("&Carried Over"), QStringLiteral("ID_ANALYZER_CARRIED_OVER"),
      tr("Convert an archive that names no analyzer with the model of the archive before it (QZ-11 at first)"),
      std::nullopt);
  menu->addSeparator();
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    const std::string_view name = DisplayName(kind);
    const QString text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    QString id = QStringLiteral("ID_ANALYZER_") + text.toUpper();
    id.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    add(text, id, tr("Convert archives that name no analyzer as %1 sweeps").arg(text), kind);
  }
}

void OutputOptionsMenu::syncWithSession() {
  const OutputFormat& format = m_session.Format();
  for (const Choice& choice : m_choices) choice.action->setChecked(choice.isChosen(format));
  for (const AnalyzerChoice& choice : m_analyzerChoices) {
    choice.action->setChecked(choice.kind == m_session.KindForUnnamed());
  }
  for (QAction* action : m_touchstoneOnly) action->setEnabled(format.file == FileKind::Touchstone);
}

}  // namespace lobeset::ui
