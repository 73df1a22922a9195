#pragma once
// The markers placed on the previewed sweep: a few numbered points, each
// with its readout in a row under the plots. A row's remove button, or
// Delete on the selected row, takes its marker away.

#include <QTableWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "preview/sweep_preview.h"
#include "desktop/preview/frequency_unit.h"

namespace lobeset::ui {

class MarkerTable : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kMostMarkers = 6;

  struct Marker {
    int number;
    std::size_t index;  // of the point, in sweep order
  };

  explicit MarkerTable(QWidget* parent = nullptr);

  // The sweep the markers are on, and the unit and decimals (its
  // FrequencyDecimals) its frequencies are read in; the rows are written anew.
  void setSweep(const SweepPreview* preview, const FrequencyUnit& unit, int decimals);

  // A marker on point `index`, numbered with the lowest number free: its
  // number, or nothing when all are in use or the point has one already
  // (whose row is then selected).
  std::optional<int> place(std::size_t index);
  void remove(int number);
  void removeAll();

  [[nodiscard]] const std::vector<Marker>& markers() const { return m_markers; }  // by number

 signals:
  void markersChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fillRows();
  void fitHeight();

  std::vector<Marker> m_markers;
  const SweepPreview* m_preview = nullptr;
  FrequencyUnit m_unit;
  int m_decimals = 6;
};

}  // namespace lobeset::ui
