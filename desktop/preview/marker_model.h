#pragma once
// The markers placed on the previewed sweep: a few numbered points, one row
// each in order of number, with the point's readout in the columns. The
// table under the plots shows this model and the plots draw its markers.

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <vector>

#include "desktop/preview/frequency_unit.h"
#include "desktop/preview/preview_readout.h"

namespace lobeset {
struct SweepPreview;
}

namespace lobeset::ui {

class MarkerModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kMostMarkers = 6;

  enum Column { kNumber, kFrequency, kSwr, kReturnLoss, kImpedance, kMagnitude, kElement, kQ, kRemove, kColumns };

  struct Marker {
    int number;
    std::size_t index;  // of the point, in sweep order
  };

  explicit MarkerModel(QObject* parent = nullptr);

  // The sweep the markers are on, and the decimals (its FrequencyDecimals)
  // its frequencies are read with. Markers belong to one sweep: another
  // one, or none, starts without.
  void setSweep(const SweepPreview* preview, int decimals);
  // The same points seen another way (another line or reference): the
  // markers stay on them, read out again.
  void replaceSweep(const SweepPreview* preview);
  [[nodiscard]] const SweepPreview* sweep() const { return m_preview; }
  // The unit the frequency column is read in.
  void setUnit(const FrequencyUnit& unit);

  // A marker on point `index`, numbered with the lowest number free: its
  // number, or nothing when all are in use or the point has one already
  // (whose row alreadyMarked() names).
  std::optional<int> place(std::size_t index);
  void remove(int number);
  void removeAll();

  [[nodiscard]] const std::vector<Marker>& markers() const { return m_markers; }  // by number

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

 signals:
  // Placed, removed, or dropped with their sweep; not when only their texts change.
  void markersChanged();
  // place() found its point marked already, by the marker in `row`.
  void alreadyMarked(int row);

 private:
  [[nodiscard]] PointReadout readout(const Marker& marker) const;
  void refreshTexts();
  void removeRow(std::size_t row);

  std::vector<Marker> m_markers;
  std::vector<PointReadout> m_readouts;  // of each marker's point, in its row
  const SweepPreview* m_preview = nullptr;
  FrequencyUnit m_unit;
  int m_decimals = 6;
};

}  // namespace lobeset::ui
