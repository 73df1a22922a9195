#pragma once
// The markers placed on the previewed sweep: numbered points, one row each
// in order of number, with the point's readout in the columns and, once a
// reference marker is chosen, each one's difference to it. The table under
// the plots shows this model and the plots draw its markers.

#include <QAbstractTableModel>
#include <cstddef>
#include <functional>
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
  // Enough for every dip of a multi-band antenna, few enough for a table.
  static constexpr int kMostMarkers = 64;

  enum Column {
    kNumber,
    kFrequency,
    kSwr,
    kReturnLoss,
    kImpedance,
    kMagnitude,
    kElement,
    kParallel,
    kParallelElement,
    kQ,
    kDelta,
    kRemove,
    kColumns
  };

  struct Marker {
    int number;
    std::size_t index;  // of the point, in sweep order
    double mhz;         // the point's frequency, which the marker keeps
  };

  // The point of a sweep nearest a frequency.
  using NearestPoint = std::function<std::optional<std::size_t>(double mhz)>;

  explicit MarkerModel(QObject* parent = nullptr);

  // The sweep the markers are on, and the decimals (its FrequencyDecimals)
  // its frequencies are read with. Markers keep their frequency: on another
  // sweep each moves to the point `nearest` its frequency (the nearest by a
  // look at every point when not given), and is dropped when outside the
  // sweep's span or when an earlier marker took that point. While there is
  // no sweep there are no rows, but the markers come back on the next one.
  void setSweep(const SweepPreview* preview, int decimals, const NearestPoint& nearest = {});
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
  // A marker on each of `indices` not marked yet, as long as numbers are
  // free: how many were placed.
  int placeEach(const std::vector<std::size_t>& indices);
  void remove(int number);
  void removeAll();

  [[nodiscard]] const std::vector<Marker>& markers() const { return m_markers; }  // by number

  // The marker the others are read against (its Δ column), if any; a
  // number with no marker is none. Removing it ends the comparison.
  void setReference(std::optional<int> number);
  [[nodiscard]] std::optional<int> reference() const { return m_reference; }

  // Whether a plain click on a plot places a marker (the marker tool);
  // without it a click only focuses the plot.
  void setClickPlaces(bool places);
  [[nodiscard]] bool clickPlaces() const { return m_clickPlaces; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

 signals:
  // Placed, removed, moved or dropped with their sweep; not when only their texts change.
  void markersChanged();
  // place() found its point marked already, by the marker in `row`.
  void alreadyMarked(int row);
  void referenceChanged();
  void clickPlacesChanged(bool places);

 private:
  [[nodiscard]] PointReadout readout(const Marker& marker) const;
  [[nodiscard]] QString deltaText(const Marker& marker) const;
  [[nodiscard]] std::optional<int> insert(std::size_t index);
  void moveTo(const SweepPreview& preview, const NearestPoint& nearest);
  void refreshTexts();
  void removeRow(std::size_t row);

  std::vector<Marker> m_markers;
  std::vector<PointReadout> m_readouts;  // of each marker's point, in its row
  std::vector<Marker> m_kept;            // while there is no sweep
  const SweepPreview* m_preview = nullptr;
  FrequencyUnit m_unit;
  int m_decimals = 6;
  std::optional<int> m_reference;
  bool m_clickPlaces = false;
};

}  // namespace lobeset::ui
