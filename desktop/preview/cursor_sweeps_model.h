#pragma once
// Every drawn sweep at the cursor's frequency, for comparing them: a row per
// sweep (the pinned ones, then the previewed one when it is not pinned) with
// the colour it is drawn in, its name and its readout there, each sweep
// read between its own points (preview/sweep_at_frequency.h). Rows while
// two sweeps or more are drawn and the cursor is on a point; none for a
// sweep alone, of which the cursor's own readout line says the same.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "preview/comparison_texts.h"

namespace lobeset::ui {

class PreviewState;
struct LoadedPreview;

class CursorSweepsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kSweep, kSwr, kReturnLoss, kImpedance, kMagnitude, kElement, kQ, kColumns };

  struct Row {
    std::shared_ptr<const LoadedPreview> sweep;
    QColor colour;  // as its curves are drawn on the current palette
    bool previewed = false;
    texts::ComparedSweep compared;
  };

  explicit CursorSweepsModel(const PreviewState* state, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<Row>& rows() const { return m_rows; }
  // The cursor's frequency as the header shows it ("14.000 MHz"); empty without rows.
  [[nodiscard]] QString frequencyText() const { return m_frequency; }
  // A header row and a row per sweep, tab-separated: what Copy puts on the clipboard.
  [[nodiscard]] QString tableText() const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

 private:
  void refresh();

  const PreviewState* m_state;
  std::vector<Row> m_rows;
  QString m_frequency;
};

}  // namespace lobeset::ui
