#pragma once
// Two drawn sweeps of one antenna compared, while two or more are drawn:
// the sweep before a change and the one after it are chosen among them, and
// a line says how the resonance moved, how the bandwidth at the SWR limit
// changed and how the lowest SWR changed. The core compares and words them
// (preview/before_after.h); this offers the choice and shows the line.

#include <QWidget>
#include <memory>
#include <vector>

#include "desktop/preview/preview_state.h"

class QComboBox;
class QLabel;

namespace lobeset::ui {

struct LoadedPreview;

class BeforeAfterView : public QWidget {
  Q_OBJECT

 public:
  explicit BeforeAfterView(PreviewState* state, QWidget* parent = nullptr);

  [[nodiscard]] QString lineText() const;

 private:
  using Drawn = PreviewState::DrawnSweep;
  void sweepsChanged();
  void showChange();
  [[nodiscard]] const LoadedPreview* chosen(const QComboBox* box) const;

  PreviewState* m_state;
  QComboBox* m_before;
  QComboBox* m_after;
  QLabel* m_line;
  std::vector<Drawn> m_drawn;  // in the order of both lists
};

}  // namespace lobeset::ui
