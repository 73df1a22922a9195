#include "band_coverage_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "bands/band_figures.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"

namespace lobeset::ui {

BandCoverageView::BandCoverageView(PreviewState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_lines(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("BandCoverage"));
  m_lines->setContentsMargins(0, 0, 0, 0);
  m_lines->setSpacing(0);
  for (const auto signal : {&PreviewState::shownChanged, &PreviewState::plotChoicesChanged, &PreviewState::viewChanged})
    connect(state, signal, this, &BandCoverageView::measure);
  connect(state->bandPlan(), &BandPlanChoice::changed, this, &BandCoverageView::measure);
  connect(state, &PreviewState::windowChanged, this, &BandCoverageView::showCoverage);
  measure();
}

void BandCoverageView::addLine(const QString& text, const QString& toolTip) {
  auto* line = new QLabel(text, this);
  line->setObjectName(QStringLiteral("BandCoverageLine"));
  line->setWordWrap(true);
  line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  line->setToolTip(toolTip);
  m_lines->addWidget(line);
}

// The bands are measured over the whole sweep; the window only picks which
// of them are listed, so zooming never changes a band's share.
void BandCoverageView::measure() {
  m_figures.clear();
  const BandPlan* plan = m_state->bandPlan()->plan();
  const SweepPreview* sweep = m_state->sweep();
  if (plan && sweep && !sweep->points.empty()) {
    m_limit = m_state->plotChoices().swrLimit;
    m_decimals = m_state->shown()->frequencyDecimals;
    m_figures = FiguresOfBands(*sweep, ComputeSweepNumbers(*sweep, m_limit), *plan);
  }
  showCoverage();
}

void BandCoverageView::showCoverage() {
  while (QLayoutItem* item = m_lines->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const BandPlanChoice& choice = *m_state->bandPlan();
  if (!choice.problem().isEmpty()) addLine(choice.problem());
  const SweepPreview* sweep = m_state->sweep();
  if (choice.plan() && sweep && !sweep->points.empty()) {
    const AxisRange window = m_state->window();
    std::vector<const BandFigures*> inWindow;
    for (const BandFigures& band : m_figures)
      if (band.coverage.inSpan.highMHz > window.low && band.coverage.inSpan.lowMHz < window.high)
        inWindow.push_back(&band);
    // "No band ... in the span" only when none is; zoomed away from every
    // band, nothing is listed.
    if (m_figures.empty() || !inWindow.empty())
      addLine(QString::fromStdString(BandsHeadingText(*choice.plan(), !inWindow.empty())));
    for (const BandFigures* band : inWindow) {
      const QString formula = band->trim ? QString::fromStdString(TrimFormulaText(*band->trim, m_decimals)) : QString();
      addLine(QString::fromStdString(BandLineText(*band, m_limit, m_decimals)), formula);
    }
  }
  setVisible(m_lines->count() > 0);
}

}  // namespace lobeset::ui
