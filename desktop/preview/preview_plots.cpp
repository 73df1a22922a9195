/*
 * Builds the three plots and ties them to one shared preview state, in both directions. Pointer,
 * click, zoom and key events are turned into calls on the state or its marker model and do not
 * touch the plots directly; the state's cursor and marker signals then come back here and update
 * all the plots together, whichever one the input came from. Curves take a separate path: they are
 * handed to the window curves object, which was given the state and the three plots.
 */
#include "preview_plots.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "desktop/preview/band_plan_shading.h"
#include "desktop/preview/impedance_view_chooser.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/plot_menu.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/window_curves.h"
#include "preview/impedance_views.h"

namespace lobeset::ui {

PreviewPlots::PreviewPlots(PreviewState* state, QWidget* parent) : QWidget(parent), m_state(state) {
  m_swr = new SwrChartView(this);
  m_impedance = new ImpedanceChartView(this);
  m_smith = new SmithChartWidget(this);
  m_swr->setMinimumSize(240, 110);
  m_impedance->setMinimumSize(160, 110);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // The chooser sits over the impedance plot alone: the Smith chart keeps
  // the height of both.
  auto* chooser = new QHBoxLayout;
  chooser->addWidget(new QLabel(tr("Plot:"), this));
  chooser->addWidget(new ImpedanceViewChooser(state, this));
  chooser->addStretch(1);
  grid->addWidget(m_swr, 0, 0, 1, 2);
  grid->addLayout(chooser, 1, 0);
  grid->addWidget(m_impedance, 2, 0);
  grid->addWidget(m_smith, 1, 1, 2, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  // Row 1, the chooser's, gets no stretch: spare height is split evenly between the SWR and
  // impedance plots.
  grid->setRowStretch(0, 1);
  grid->setRowStretch(2, 1);

  m_curves = new WindowCurves(state, m_swr, m_impedance, m_smith, this);
  connect(m_curves, &WindowCurves::windowRead, this, &PreviewPlots::windowRead);
  new PlotMenu(state, m_swr, m_impedance, this);
  ShadeBandPlan(state->bandPlan(), m_swr);
  ShadeBandPlan(state->bandPlan(), m_impedance);
  connect(state, &PreviewState::cursorChanged, this, &PreviewPlots::showCursor);
  connect(state->markers(), &MarkerModel::markersChanged, this, &PreviewPlots::showMarkers);
  connectCharts();
}

void PreviewPlots::showWhole(const PreviewCurves& curves) { m_curves->showWhole(curves); }

// The highlight is cleared after the curves are handed over, so none is left from a sweep shown
// earlier.
void PreviewPlots::showDraft(const PreviewCurves& curves) {
  m_curves->showWhole(curves);
  m_smith->setHighlight({}, std::nullopt);
}

void PreviewPlots::connectCharts() {
  // One cursor for all plots.
  const auto atFrequency = [this](double mhz) {
    // The state's cursor is a place in the sweep's points, so the frequency under the pointer is
    // first turned into the nearest point's index. Without a sweep the pointer does nothing.
    if (const SweepPreview* sweep = m_state->sweep())
      m_state->setCursor(m_state->shown()->order.nearest(sweep->points, mhz));
  };
  // The casts give both list elements one type, which the braced list needs for its type to be
  // deduced.
  for (CursorChartView* chart : {static_cast<CursorChartView*>(m_swr), static_cast<CursorChartView*>(m_impedance)}) {
    connect(chart, &CursorChartView::pointerAt, this, atFrequency);
    connect(chart, &CursorChartView::zoomAt, m_state, &PreviewState::zoomAround);
    connect(chart, &CursorChartView::zoomTo, m_state, &PreviewState::zoomTo);
    connect(chart, &CursorChartView::panBy, m_state, &PreviewState::panBy);
    connect(chart, &CursorChartView::clickedAt, this, [this](double mhz, Qt::KeyboardModifiers modifiers) {
      // A click to focus a plot must not leave a marker behind: a plain one
      // places one only with the marker tool on, Ctrl+click always.
      const bool places = m_state->markers()->clickPlaces() || (modifiers & Qt::ControlModifier);
      // Overwritten on every click, also with nothing, so that a click taken back can only remove
      // the marker that very click placed, not an older one.
      m_markerOfLastClick = places ? m_state->placeMarkerAt(mhz) : std::nullopt;
    });
    connect(chart, &CursorChartView::clickTakenBack, this, [this] {
      // The first click of a double click placed a marker it did not mean.
      if (m_markerOfLastClick) m_state->markers()->remove(*std::exchange(m_markerOfLastClick, std::nullopt));
    });
    connect(chart, &CursorChartView::zoomReset, m_state, &PreviewState::resetZoom);
  }
  connect(m_smith, &SmithChartWidget::pointerAt, this, [this](QPointF gamma) {
    if (const SweepPreview* sweep = m_state->sweep()) m_state->setCursor(NearestReflection(sweep->points, gamma));
  });
  // The filter sees the plots' events before they do, so the keys work whichever plot has the
  // focus.
  for (QWidget* plot :
       {static_cast<QWidget*>(m_swr), static_cast<QWidget*>(m_impedance), static_cast<QWidget*>(m_smith)})
    plot->installEventFilter(this);
}

bool PreviewPlots::eventFilter(QObject* watched, QEvent* event) {
  // Left and Right step the cursor point by point, in sweep order; M marks
  // the point it is on.
  const SweepPreview* sweep = m_state->sweep();
  if (event->type() == QEvent::KeyPress && sweep) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    const std::optional<std::size_t> cursor = m_state->cursor();
    if (key == Qt::Key_Escape) {
      m_state->resetZoom();
      return true;
    }
    if (key == Qt::Key_M && keyEvent->modifiers() == Qt::NoModifier && cursor) {
      m_state->markers()->place(*cursor);
      return true;
    }
    // Tested before the plain arrows, whose branch ignores modifiers and would otherwise step the
    // cursor on Ctrl+Left too.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && (keyEvent->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Left and Ctrl+Right pan by a quarter of the window.
      const AxisRange window = m_state->window();
      // A window from 14 to 15 MHz moves by 0.25 MHz per key press.
      const double quarter = (window.high - window.low) / 4;
      m_state->panBy(key == Qt::Key_Left ? -quarter : quarter);
      return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      const std::size_t last = sweep->points.size() - 1;
      // Without a cursor, Left starts at the last point and Right at the first. In a sweep of 101
      // points that is 100 and 0; from there Right stays at 100 and Left at 0. The test for zero
      // matters because the index is unsigned and would wrap round.
      std::size_t next = cursor.value_or(key == Qt::Key_Left ? last : 0);
      if (cursor) next = key == Qt::Key_Left ? (next > 0 ? next - 1 : 0) : std::min(next + 1, last);
      m_state->setCursor(next);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PreviewPlots::showCursor() {
  const std::optional<std::size_t> index = m_state->cursor();
  if (!index) {
    m_swr->setCursorFrequency(std::nullopt);
    m_impedance->setCursorFrequency(std::nullopt);
    m_smith->setCursorPoint(std::nullopt);
    return;
  }
  // Relies on the state having a cursor only while it holds a sweep, with the index inside that
  // sweep's points.
  const PreviewPoint& point = m_state->sweep()->points[*index];
  m_swr->setCursorFrequency(point.frequencyMHz);
  m_impedance->setCursorFrequency(point.frequencyMHz);
  // A point without a finite reflection has no place on the Smith chart: its cursor is hidden
  // there but still drawn on the other two plots.
  m_smith->setCursorPoint(std::isfinite(point.s11Re) ? std::optional(QPointF(point.s11Re, point.s11Im)) : std::nullopt);
}

// Rebuilds both lists from nothing on each change, so a removed marker disappears, and with no
// sweep the empty lists clear the plots.
void PreviewPlots::showMarkers() {
  QList<MarkedPoint> marked;
  QList<QPair<int, QPointF>> onSmith;
  const MarkerModel* markers = m_state->markers();
  // The marker model's own sweep is used because the markers' indices are places in its points.
  if (const SweepPreview* sweep = markers->sweep()) {
    for (const MarkerModel::Marker& marker : markers->markers()) {
      const PreviewPoint& p = sweep->points[marker.index];
      marked.append({marker.number, p.frequencyMHz, p.swr, p.R, p.X, ImpedanceMagnitude(p), ImpedancePhaseDegrees(p),
                     QualityFactor(p)});
      // A marker whose S11 is not finite is left off the Smith chart only.
      if (std::isfinite(p.s11Re) && std::isfinite(p.s11Im)) onSmith.append({marker.number, QPointF(p.s11Re, p.s11Im)});
    }
  }
  m_swr->setMarkers(marked);
  m_impedance->setMarkers(marked);
  m_smith->setMarkers(onSmith);
}

}  // namespace lobeset::ui
