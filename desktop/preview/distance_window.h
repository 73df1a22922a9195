#pragma once
// "Distance to fault": where along the feed line the previewed sweep's
// reflections sit. The impulse or step response against distance, low-pass
// or band-pass, with or without a Kaiser window, at the feed line's velocity
// factor or a typed one, and the strongest reflections with their distance
// and return loss. The numbers are the core's (time_domain/); the window
// follows the previewed sweep as the preview shows it, and says why when
// the sweep cannot be taken (uneven steps, no sweep). The response is
// computed on a worker thread (a long sweep's takes seconds), and only the
// one asked for last is shown.

#include <QDialog>
#include <cstdint>

#include "time_domain/distance_response.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QStackedWidget;
class QTreeWidget;

namespace lobeset::ui {

class MeasureChart;
class PreviewState;
struct DistanceDrawing;

class DistanceWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DistanceWindow(PreviewState* state, QWidget* parent = nullptr);

  // What the controls ask for now.
  [[nodiscard]] DistanceOptions chosenOptions() const;
  // Whether a response is being computed for what the window shows now.
  [[nodiscard]] bool isComputing() const { return m_computing; }

 signals:
  // The response asked for last is shown, or why there is none.
  void responseShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void followLine();  // the feed line's velocity factor, while it is chosen
  void compute();
  void showDrawing(const DistanceDrawing& drawing);
  void showMessage(const QString& text);

  PreviewState* m_state;
  QComboBox* m_response = nullptr;
  QComboBox* m_mode = nullptr;
  QComboBox* m_window = nullptr;
  QDoubleSpinBox* m_beta = nullptr;
  QCheckBox* m_lineVelocity = nullptr;
  QCheckBox* m_wholeRange = nullptr;
  QDoubleSpinBox* m_velocity = nullptr;
  QStackedWidget* m_pages = nullptr;
  QLabel* m_message = nullptr;
  MeasureChart* m_chart = nullptr;
  QLabel* m_figures = nullptr;
  QTreeWidget* m_reflections = nullptr;
  // Counts the responses asked for: one that arrives after another was asked
  // for is dropped.
  std::uint64_t m_asked = 0;
  bool m_computing = false;
};

}  // namespace lobeset::ui
