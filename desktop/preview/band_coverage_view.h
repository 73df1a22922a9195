#pragma once
// The previewed sweep against the chosen band plan, under the plots: for
// each band in the frequency window its share at the SWR limit and the trim
// hint, one line each, with the hint's working in the line's tooltip. The
// figures and their words are the core's (bands/band_figures.h), the same
// lobeset2s1p --summary --bands prints; this lays them out and follows the
// sweep, the window, the limit and the plan.

#include <QWidget>
#include <vector>

#include "bands/band_figures.h"

class QVBoxLayout;

namespace lobeset::ui {

class PreviewState;

class BandCoverageView : public QWidget {
  Q_OBJECT

 public:
  explicit BandCoverageView(PreviewState* state, QWidget* parent = nullptr);

 private:
  void measure();
  void showCoverage();
  void addLine(const QString& text, const QString& toolTip = {});

  PreviewState* m_state;
  QVBoxLayout* m_lines;
  // The previewed sweep's bands, measured again only when the sweep, its
  // view, the limit or the plan change; the window picks among them.
  std::vector<BandFigures> m_figures;
  double m_limit = 0;
  int m_decimals = 0;
};

}  // namespace lobeset::ui
