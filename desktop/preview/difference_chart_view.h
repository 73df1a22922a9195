#pragma once
// A small frequency plot of differences between sweeps: a line per sweep in
// its colour, its values less the reference sweep's, with the zero line. It
// shares the preview's window and cursor with the other frequency plots;
// its value axis holds what is visible and zero.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include "desktop/preview/cursor_chart_view.h"

class QLineSeries;
class QValueAxis;

namespace lobeset::ui {

class DifferenceChartView : public CursorChartView {
  Q_OBJECT

 public:
  struct Trace {
    QString name;
    QColor colour;          // as chosen; drawn through the palette
    QList<QPointF> points;  // (MHz, difference), finite values only
  };

  explicit DifferenceChartView(QWidget* parent = nullptr);

  // Replaces the lines; `title` names the quantity and the reference.
  void setTraces(const QString& title, const QString& axisTitle, const QList<Trace>& traces);
  void setWindow(const AxisRange& mhz);
  [[nodiscard]] const QList<QLineSeries*>& lines() const { return m_lines; }
  [[nodiscard]] AxisRange valueRange() const;

 protected:
  void applyPalette() override;

 private:
  void fitValueAxis();

  QValueAxis* m_values;
  QLineSeries* m_zero;
  QList<QLineSeries*> m_lines;
  QList<QColor> m_colours;
};

}  // namespace lobeset::ui
