#include "sweep_comparison.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "desktop/preview/band_plan_shading.h"
#include "desktop/preview/chart_palette.h"
#include "desktop/preview/cursor_sweeps_model.h"
#include "desktop/preview/cursor_sweeps_view.h"
#include "desktop/preview/difference_chart_view.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "preview/comparison_texts.h"

namespace lobeset::ui {
namespace {

constexpr DifferenceQuantity kQuantities[] = {DifferenceQuantity::kSwr, DifferenceQuantity::kReturnLoss,
                                              DifferenceQuantity::kMagnitude};

// Slices of a drawn difference: each keeps its lowest and highest value,
// so that a difference of long sweeps draws as fast as a short one and
// keeps its peaks.
constexpr int kDrawnSlices = 2048;

QList<QPointF> Drawn(const std::vector<DifferencePoint>& difference) {
  QList<QPointF> points;
  for (const DifferencePoint& p : difference)
    if (std::isfinite(p.value)) points.append({p.frequencyMHz, p.value});
  const double low = points.isEmpty() ? 0 : points.front().x();
  const double span = points.isEmpty() ? 0 : points.back().x() - low;
  if (points.size() <= 2 * kDrawnSlices || !(span > 0)) return points;
  QList<QPointF> drawn;
  for (qsizetype i = 0; i < points.size();) {
    const int slice = std::min(static_cast<int>((points[i].x() - low) / span * kDrawnSlices), kDrawnSlices - 1);
    qsizetype lowest = i, highest = i, next = i;
    while (next < points.size() &&
           std::min(static_cast<int>((points[next].x() - low) / span * kDrawnSlices), kDrawnSlices - 1) == slice) {
      if (points[next].y() < points[lowest].y()) lowest = next;
      if (points[next].y() > points[highest].y()) highest = next;
      ++next;
    }
    drawn.append(points[std::min(lowest, highest)]);
    if (lowest != highest) drawn.append(points[std::max(lowest, highest)]);
    i = next;
  }
  return drawn;
}

}  // namespace

SweepComparison::SweepComparison(PreviewState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_sweeps(new CursorSweepsModel(state, this)) {
  setObjectName(QStringLiteral("SweepComparison"));
  createControls();
  connectChart();
  connect(state, &PreviewState::shownChanged, this, &SweepComparison::sweepsChanged);
  connect(state, &PreviewState::pinsChanged, this, &SweepComparison::sweepsChanged);
  sweepsChanged();
}

void SweepComparison::createControls() {
  m_table = new CursorSweepsView(m_sweeps, this);
  m_quantity = new QComboBox(this);
  m_quantity->setObjectName(QStringLiteral("DifferenceQuantity"));
  m_quantity->addItem(tr("No difference"));
  for (const DifferenceQuantity q : kQuantities)
    m_quantity->addItem(QString::fromStdString(texts::DifferenceName(q)), static_cast<int>(q));
  m_quantity->setToolTip(tr("Draw each sweep's difference from the reference sweep"));
  m_reference = new QComboBox(this);
  m_reference->setObjectName(QStringLiteral("DifferenceReference"));
  m_reference->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_chart = new DifferenceChartView(this);
  m_chart->setMinimumHeight(150);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(tr("Difference:"), this));
  choices->addWidget(m_quantity);
  choices->addWidget(new QLabel(tr("against"), this));
  choices->addWidget(m_reference);
  choices->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_table);
  layout->addLayout(choices);
  layout->addWidget(m_chart);
  connect(m_quantity, &QComboBox::currentIndexChanged, this, &SweepComparison::showDifference);
  connect(m_reference, &QComboBox::currentIndexChanged, this, &SweepComparison::showDifference);
}

// The difference plot is one of the frequency plots: the same window and
// cursor, and the pointer, wheel and drags over it act on them.
void SweepComparison::connectChart() {
  ShadeBandPlan(m_state->bandPlan(), m_chart);
  connect(m_state, &PreviewState::windowChanged, this, [this] { m_chart->setWindow(m_state->window()); });
  connect(m_state, &PreviewState::cursorChanged, this, [this] {
    const SweepPreview* sweep = m_state->sweep();
    const std::optional<std::size_t> cursor = m_state->cursor();
    m_chart->setCursorFrequency(sweep && cursor ? std::optional(sweep->points[*cursor].frequencyMHz) : std::nullopt);
  });
  connect(m_chart, &CursorChartView::pointerAt, this, [this](double mhz) {
    if (const SweepPreview* sweep = m_state->sweep())
      m_state->setCursor(m_state->shown()->order.nearest(sweep->points, mhz));
  });
  connect(m_chart, &CursorChartView::zoomAt, m_state, &PreviewState::zoomAround);
  connect(m_chart, &CursorChartView::zoomTo, m_state, &PreviewState::zoomTo);
  connect(m_chart, &CursorChartView::panBy, m_state, &PreviewState::panBy);
  connect(m_chart, &CursorChartView::zoomReset, m_state, &PreviewState::resetZoom);
}

// The drawn sweeps, the previewed one in the plots' own colour even when
// pinned: the table's rows.
std::vector<SweepComparison::Shown> SweepComparison::shownSweeps() const {
  std::vector<Shown> shown;
  const std::shared_ptr<const LoadedPreview>& previewed = m_state->shown();
  const QColor previewedColour = ChartPaletteFor(palette()).swr;
  for (const PreviewState::DrawnSweep& drawn : m_state->drawnSweeps())
    shown.push_back({drawn.sweep, drawn.name, drawn.sweep == previewed ? previewedColour : drawn.pinColour});
  return shown;
}

void SweepComparison::sweepsChanged() {
  const std::shared_ptr<const LoadedPreview> before =
      m_reference->currentIndex() >= 0 && m_reference->currentIndex() < static_cast<int>(m_shown.size())
          ? m_shown[static_cast<std::size_t>(m_reference->currentIndex())].sweep
          : nullptr;
  m_shown = shownSweeps();
  {
    const QSignalBlocker quiet(m_reference);
    m_reference->clear();
    int keep = 0;
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
      m_reference->addItem(m_shown[i].name);
      if (m_shown[i].sweep == before) keep = static_cast<int>(i);
    }
    m_reference->setCurrentIndex(m_shown.empty() ? -1 : keep);
  }
  setVisible(m_shown.size() >= 2);
  showDifference();
}

std::optional<DifferenceQuantity> SweepComparison::quantity() const {
  const QVariant chosen = m_quantity->currentData();
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<DifferenceQuantity>(chosen.toInt());
}

void SweepComparison::showDifference() {
  const std::optional<DifferenceQuantity> chosen = quantity();
  const int referenceRow = m_reference->currentIndex();
  m_reference->setEnabled(chosen.has_value());
  if (!chosen || referenceRow < 0 || m_shown.size() < 2) {
    m_chart->setTraces({}, {}, {});
    m_chart->hide();
    return;
  }
  const Shown& reference = m_shown[static_cast<std::size_t>(referenceRow)];
  const LoadedPreview& theirs = *reference.sweep;
  const OrderedSweep against{theirs.preview.points, theirs.order.indices(), theirs.preview.referenceOhms};
  QList<DifferenceChartView::Trace> traces;
  for (const Shown& shown : m_shown) {
    if (shown.sweep == reference.sweep) continue;
    const LoadedPreview& ours = *shown.sweep;
    const OrderedSweep sweep{ours.preview.points, ours.order.indices(), ours.preview.referenceOhms};
    traces.append({shown.name, shown.colour, Drawn(SweepDifference(sweep, against, *chosen))});
  }
  const QString name = QString::fromStdString(texts::DifferenceName(*chosen));
  m_chart->setTraces(tr("%1 against %2").arg(name, reference.name), name, traces);
  m_chart->setWindow(m_state->window());
  m_chart->show();
}

}  // namespace lobeset::ui
