#pragma once
// The pinned sweeps: each stays drawn in its own colour, with the kind and
// calibration it was computed with, while others are previewed. One row per
// sweep in pinning order; the list beside the Pin button shows this model
// and the plots draw its sweeps beside the previewed one.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/preview/pin_colours.h"

namespace lobeset::ui {

struct LoadedPreview;

class PinModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr std::size_t kMostPinned = 8;
  static_assert(PinColours::kCount >= kMostPinned, "a colour for every pinned sweep");

  enum Column { kArchive, kColumns };

  struct PinnedSweep {
    std::shared_ptr<const LoadedPreview> sweep;
    QString name;  // the archive's file name
    QColor colour;
  };

  explicit PinModel(QObject* parent = nullptr);
  ~PinModel() override;

  // Pins `sweep` in a colour no other pinned sweep has (the one it had
  // before when free); false when it is pinned already or kMostPinned are.
  bool pin(std::shared_ptr<const LoadedPreview> sweep);
  void unpin(std::size_t row);
  void unpinAll();
  // Each pinned sweep as `replacement` returns it (the same sweep seen
  // another way); names and colours stay.
  void replaceSweeps(
      const std::function<std::shared_ptr<const LoadedPreview>(const std::shared_ptr<const LoadedPreview>&)>&
          replacement);

  [[nodiscard]] const std::vector<PinnedSweep>& pinned() const { return m_pinned; }
  [[nodiscard]] bool contains(const std::shared_ptr<const LoadedPreview>& sweep) const;
  [[nodiscard]] bool isFull() const { return m_pinned.size() >= kMostPinned; }
  [[nodiscard]] QStringList names() const;  // in pinning order
  // The colour each name was pinned in, kept by the window between runs.
  [[nodiscard]] PinColours& colours() { return m_colours; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  // The archive's name, and a swatch of the sweep's colour beside it.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

 signals:
  void pinsChanged();

 private:
  std::vector<PinnedSweep> m_pinned;
  PinColours m_colours;
};

}  // namespace lobeset::ui
