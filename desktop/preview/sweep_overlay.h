#pragma once
// A pinned sweep as the plots draw it beside the previewed one: its archive's
// name for the legend, its own colour, and its already-built curves.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace lobeset::ui {

struct SweepOverlay {
  QString name;
  QColor colour;
  QList<QPointF> swr;         // (MHz, SWR)
  QList<QPointF> reflection;  // S11 (re, im)
};

}  // namespace lobeset::ui
