#pragma once
// What a right click (or the menu key) on a frequency plot offers: limits
// typed for either of its value axes and back to fitting what is visible,
// SWR on a logarithmic scale, what the impedance plot draws, the SWR that
// bounds a usable band, and the band plan the sweep is measured against. Every
// choice is made on the preview state, which the plots and texts observe;
// the menu and its dialogs keep none of their own.

#include <QObject>
#include <QPoint>

#include "desktop/preview/value_axes.h"

class QMenu;
class QWidget;

namespace lobeset::ui {

class ImpedanceChartView;
class PreviewState;
class SwrChartView;

// "R & X", "|Z| & phase", "Q": a view as menus and lists name it.
[[nodiscard]] QString ImpedanceViewText(ImpedanceView view);

class PlotMenu : public QObject {
  Q_OBJECT

 public:
  PlotMenu(PreviewState* state, SwrChartView* swr, ImpedanceChartView* impedance, QObject* parent = nullptr);

 private:
  void showSwrMenu(QPoint at);
  void showImpedanceMenu(QPoint at);
  void addLimitsAction(QMenu* menu, ValueAxis axis, const QString& name, const AxisRange& shown, QWidget* over);
  void addFitAction(QMenu* menu, ValueAxis first, ValueAxis second);
  void addViewActions(QMenu* menu);
  void addSwrLimitMenu(QMenu* menu, QWidget* over);
  void addBandPlanMenu(QMenu* menu, QWidget* over);
  void askLimits(ValueAxis axis, const QString& name, const AxisRange& shown, QWidget* over);
  void askSwrLimit(QWidget* over);
  void askBandPlanFile(QWidget* over);

  PreviewState* m_state;
  SwrChartView* m_swr;
  ImpedanceChartView* m_impedance;
};

}  // namespace lobeset::ui
