#pragma once
// A pinned sweep as the plots draw it beside the previewed one: its archive's
// name for the legends, its own colour, and its already-built curves.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace lobeset::ui {

struct SweepOverlay {
  QString name;
  QColor colour;
  QList<QPointF> swr;         // (MHz, SWR)
  QList<QPointF> returnLoss;  // (MHz, dB)
  QList<QPointF> resistance;  // (MHz, Ohm)
  QList<QPointF> reactance;   // (MHz, Ohm)
  QList<QPointF> reflection;  // S11 (re, im)
};

}  // namespace lobeset::ui
