#pragma once
// The matching helper at one marker: every network the core proposes to
// match the marker's impedance to the reference (L networks as ideal values
// or as the nearest E12 or E24 parts, stubs and quarter-wave transformers
// cut from line of the feed line's or a typed velocity factor), each with
// the SWR it gives, and the SWR across the sweep of the chosen one. Texts
// and numbers are core/matching's; the dialog follows the previewed sweep
// as the preview shows it.

#include <QDialog>
#include <vector>

#include "matching/matching.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;

namespace lobeset::ui {

class MeasureChart;
class PreviewState;

class MatchDialog : public QDialog {
  Q_OBJECT

 public:
  MatchDialog(PreviewState* state, int marker, QWidget* parent = nullptr);

  // Another marker of the same sweep.
  void setMarker(int marker);
  [[nodiscard]] int marker() const { return m_marker; }

  // The parts the L networks are shown with.
  enum Parts { kIdeal, kE12, kE24 };

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void followLine();
  void compute();
  void listNetworks();
  void showSelectedSwr();
  [[nodiscard]] const SweepResponse* responseOfRow(int row) const;

  PreviewState* m_state;
  int m_marker;
  QLabel* m_heading = nullptr;
  QComboBox* m_parts = nullptr;
  QCheckBox* m_lineVelocity = nullptr;
  QDoubleSpinBox* m_velocity = nullptr;
  QLabel* m_outcome = nullptr;
  QTableWidget* m_networks = nullptr;
  MeasureChart* m_chart = nullptr;

  MatchRequest m_request;
  MatchingAnswer m_answer;
  std::vector<double> m_sweepHz;
  std::vector<std::complex<double>> m_sweepOhms;
};

}  // namespace lobeset::ui
