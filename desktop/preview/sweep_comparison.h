#pragma once
// Comparing the drawn sweeps under the plots, while there are two or more: the
// table of every sweep at the cursor, and on demand the difference of each
// sweep from a reference sweep chosen among them (ΔSWR, ΔRL or Δ|Z|) on a
// small plot of its own, which follows the window and the cursor as the
// other frequency plots do.

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "preview/sweep_at_frequency.h"

class QComboBox;

namespace lobeset::ui {

class CursorSweepsModel;
class CursorSweepsView;
class DifferenceChartView;
class PreviewState;
struct LoadedPreview;

class SweepComparison : public QWidget {
  Q_OBJECT

 public:
  explicit SweepComparison(PreviewState* state, QWidget* parent = nullptr);

  [[nodiscard]] CursorSweepsModel* sweeps() const { return m_sweeps; }

 private:
  struct Shown {
    std::shared_ptr<const LoadedPreview> sweep;
    QString name;
    QColor colour;  // as chosen for its curves
  };
  void createControls();
  void connectChart();
  void sweepsChanged();
  void showDifference();
  [[nodiscard]] std::vector<Shown> shownSweeps() const;
  [[nodiscard]] std::optional<DifferenceQuantity> quantity() const;

  PreviewState* m_state;
  CursorSweepsModel* m_sweeps;
  CursorSweepsView* m_table = nullptr;
  QComboBox* m_quantity = nullptr;
  QComboBox* m_reference = nullptr;
  DifferenceChartView* m_chart = nullptr;
  std::vector<Shown> m_shown;  // in the order of the reference's list
};

}  // namespace lobeset::ui
