#pragma once
// The matching helper at one marker: every network the core proposes to
// match the marker's impedance to the reference (L networks as ideal values
// or as the nearest E12 or E24 parts, stubs and quarter-wave transformers
// cut from line of the feed line's or a typed velocity factor), each with
// the SWR it gives, and the SWR across the sweep of the chosen one. Texts
// and numbers are core/matching's; the dialog follows the previewed sweep
// as the preview shows it. The networks and their SWR across the sweep are
// computed on a worker thread (a long sweep's take seconds), and only the
// answer asked for last is shown.

#include <QDialog>
#include <cstdint>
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
  // Whether the networks are being computed for what the dialog shows now.
  [[nodiscard]] bool isComputing() const { return m_computing; }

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
  // Counts the answers asked for: one that arrives after another was asked
  // for is dropped.
  std::uint64_t m_asked = 0;
  bool m_computing = false;
};

}  // namespace lobeset::ui
