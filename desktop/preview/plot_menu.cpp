#include "plot_menu.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>

#include "bands/band_plan.h"
#include "desktop/preview/archive_name.h"
#include "desktop/preview/axis_limits_dialog.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_charts.h"

namespace lobeset::ui {
namespace {

QString AxisName(ValueAxis axis) {
  switch (axis) {
    case ValueAxis::kSwr:
      return PlotMenu::tr("SWR");
    case ValueAxis::kReturnLoss:
      return PlotMenu::tr("Return loss");
    case ValueAxis::kResistance:
      return PlotMenu::tr("R");
    case ValueAxis::kReactance:
      return PlotMenu::tr("X");
    case ValueAxis::kMagnitude:
      return PlotMenu::tr("|Z|");
    case ValueAxis::kPhase:
      return PlotMenu::tr("Phase");
    case ValueAxis::kQuality:
      return PlotMenu::tr("Q");
  }
  return {};
}

}  // namespace

QString ImpedanceViewText(ImpedanceView view) { return QString::fromUtf8(ImpedanceViewName(view)); }

PlotMenu::PlotMenu(PreviewState* state, SwrChartView* swr, ImpedanceChartView* impedance, QObject* parent)
    : QObject(parent), m_state(state), m_swr(swr), m_impedance(impedance) {
  connect(swr, &CursorChartView::menuAsked, this, &PlotMenu::showSwrMenu);
  connect(impedance, &CursorChartView::menuAsked, this, &PlotMenu::showImpedanceMenu);
}

// Shown without waiting for it: the plots go on drawing meanwhile.
void PlotMenu::showSwrMenu(QPoint at) {
  auto* menu = new QMenu(m_swr);
  menu->setObjectName(QStringLiteral("PlotMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  addLimitsAction(menu, ValueAxis::kSwr, tr("SWR"), m_swr->swrRange(), m_swr);
  addLimitsAction(menu, ValueAxis::kReturnLoss, tr("Return loss"), m_swr->returnLossRange(), m_swr);
  addFitAction(menu, ValueAxis::kSwr, ValueAxis::kReturnLoss);
  menu->addSeparator();
  QAction* logarithmic = menu->addAction(tr("Logarithmic SWR"));
  logarithmic->setCheckable(true);
  logarithmic->setChecked(m_state->plotChoices().swrLogarithmic);
  connect(logarithmic, &QAction::toggled, m_state, &PreviewState::setSwrLogarithmic);
  addSwrLimitMenu(menu, m_swr);
  addBandPlanMenu(menu, m_swr);
  menu->popup(at);
}

void PlotMenu::showImpedanceMenu(QPoint at) {
  auto* menu = new QMenu(m_impedance);
  menu->setObjectName(QStringLiteral("PlotMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const ViewAxes axes = AxesOf(m_impedance->view());
  addLimitsAction(menu, axes.left, AxisName(axes.left), m_impedance->leftRange(), m_impedance);
  if (axes.right) addLimitsAction(menu, *axes.right, AxisName(*axes.right), m_impedance->rightRange(), m_impedance);
  addFitAction(menu, axes.left, axes.right.value_or(axes.left));
  menu->addSeparator();
  addViewActions(menu);
  addSwrLimitMenu(menu, m_impedance);
  addBandPlanMenu(menu, m_impedance);
  menu->popup(at);
}

// The views the plot can draw, one checked.
void PlotMenu::addViewActions(QMenu* menu) {
  auto* views = new QActionGroup(menu);
  for (const ImpedanceView view : kImpedanceViews) {
    QAction* action = menu->addAction(ImpedanceViewText(view));
    action->setCheckable(true);
    action->setChecked(view == m_state->plotChoices().impedanceView);
    views->addAction(action);
    connect(action, &QAction::triggered, m_state, [state = m_state, view] { state->setImpedanceView(view); });
  }
}

void PlotMenu::addLimitsAction(QMenu* menu, ValueAxis axis, const QString& name, const AxisRange& shown,
                               QWidget* over) {
  const bool locked = m_state->plotChoices().lockedFor(axis).has_value();
  QAction* action = menu->addAction(locked ? tr("%1 limits (locked)...").arg(name) : tr("%1 limits...").arg(name));
  connect(action, &QAction::triggered, this, [this, axis, name, shown, over] { askLimits(axis, name, shown, over); });
}

void PlotMenu::addFitAction(QMenu* menu, ValueAxis first, ValueAxis second) {
  const PlotChoices& choices = m_state->plotChoices();
  QAction* fit = menu->addAction(tr("Fit to visible"));
  fit->setEnabled(choices.lockedFor(first) || choices.lockedFor(second));
  connect(fit, &QAction::triggered, m_state, [state = m_state, first, second] {
    state->fitAxis(first);
    state->fitAxis(second);
  });
}

void PlotMenu::addSwrLimitMenu(QMenu* menu, QWidget* over) {
  QMenu* limits = menu->addMenu(tr("Band limit"));
  limits->setObjectName(QStringLiteral("SwrLimitMenu"));
  const double now = m_state->plotChoices().swrLimit;
  bool offered = false;
  for (const double limit : kOfferedSwrLimits) {
    QAction* action = limits->addAction(tr("SWR ≤ %1").arg(limit));
    action->setCheckable(true);
    action->setChecked(limit == now);
    offered = offered || limit == now;
    connect(action, &QAction::triggered, m_state, [state = m_state, limit] { state->setSwrLimit(limit); });
  }
  QAction* other = limits->addAction(offered ? tr("Other...") : tr("Other (SWR ≤ %1)...").arg(now));
  other->setCheckable(true);
  other->setChecked(!offered);
  connect(other, &QAction::triggered, this, [this, over] { askSwrLimit(over); });
}

// The built-in plans by their names, and a plan file of the user's; the
// one chosen is checked.
void PlotMenu::addBandPlanMenu(QMenu* menu, QWidget* over) {
  QMenu* plans = menu->addMenu(tr("Band plan"));
  plans->setObjectName(QStringLiteral("BandPlanMenu"));
  BandPlanChoice* choice = m_state->bandPlan();
  const std::optional<std::string>& now = choice->name();
  QAction* none = plans->addAction(tr("None"));
  none->setCheckable(true);
  none->setChecked(!now);
  connect(none, &QAction::triggered, choice, [choice] { choice->choose(std::nullopt); });
  bool builtIn = false;
  for (const IaruRegion region : {IaruRegion::One, IaruRegion::Two, IaruRegion::Three}) {
    const std::string key = KeyOfBuiltInPlan(region);
    QAction* action = plans->addAction(QString::fromStdString(BuiltInBandPlan(region).name));
    const bool chosen = now && BuiltInPlanKey(*now) == region;
    action->setCheckable(true);
    action->setChecked(chosen);
    builtIn = builtIn || chosen;
    connect(action, &QAction::triggered, choice, [choice, key] { choice->choose(key); });
  }
  const bool file = now && !builtIn;
  QAction* other = plans->addAction(file ? tr("Plan file (%1)...").arg(ArchiveFileName(*now)) : tr("Plan file..."));
  other->setCheckable(true);
  other->setChecked(file);
  connect(other, &QAction::triggered, this, [this, over] { askBandPlanFile(over); });
}

void PlotMenu::askLimits(ValueAxis axis, const QString& name, const AxisRange& shown, QWidget* over) {
  const AxisRange filled = m_state->plotChoices().lockedFor(axis).value_or(shown);
  auto* dialog = new AxisLimitsDialog(name, filled, over);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, m_state, [state = m_state, dialog, axis] {
    if (const std::optional<AxisRange> limits = dialog->limits()) state->lockAxis(axis, *limits);
  });
  dialog->open();
}

void PlotMenu::askSwrLimit(QWidget* over) {
  auto* dialog = new QInputDialog(over);
  dialog->setObjectName(QStringLiteral("SwrLimitDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Band limit"));
  dialog->setLabelText(tr("Bands where SWR is at most:"));
  dialog->setInputMode(QInputDialog::DoubleInput);
  dialog->setDoubleRange(kLowestSwrLimit, kHighestSwrLimit);
  dialog->setDoubleDecimals(2);
  dialog->setDoubleValue(m_state->plotChoices().swrLimit);
  connect(dialog, &QInputDialog::doubleValueSelected, m_state, &PreviewState::setSwrLimit);
  dialog->open();
}

void PlotMenu::askBandPlanFile(QWidget* over) {
  auto* dialog = new QFileDialog(over, tr("Band plan"));
  dialog->setObjectName(QStringLiteral("BandPlanFileDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters({tr("Band plans (*.txt *.bands)"), tr("All files (*)")});
  if (const std::optional<std::string>& now = m_state->bandPlan()->name(); now && !BuiltInPlanKey(*now))
    dialog->setDirectory(QFileInfo(DisplayPath(*now)).absolutePath());
  connect(dialog, &QFileDialog::fileSelected, m_state->bandPlan(), [choice = m_state->bandPlan()](const QString& path) {
    choice->choose(QFile::encodeName(path).toStdString());
  });
  dialog->open();
}

}  // namespace lobeset::ui
