#include "marker_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "desktop/preview/preview_readout.h"

namespace lobeset::ui {
namespace {

enum Column { kNumber, kFrequency, kSwr, kReturnLoss, kImpedance, kMagnitude, kElement, kQ, kRemove, kColumns };

}  // namespace

MarkerTable::MarkerTable(QWidget* parent) : QTableWidget(0, kColumns, parent) {
  setObjectName(QStringLiteral("MarkerTable"));
  setHorizontalHeaderLabels({tr("#"), tr("Frequency"), tr("SWR"), tr("Return loss"), tr("Impedance"), tr("|Z|"),
                             tr("L / C"), tr("Q"), QString()});
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hide();  // until the first marker
}

void MarkerTable::setSweep(const SweepPreview* preview, const FrequencyUnit& unit, int decimals) {
  // Markers belong to one sweep: another one, or none, starts without.
  const bool dropped = preview != m_preview && !m_markers.empty();
  if (dropped) m_markers.clear();
  m_preview = preview;
  m_unit = unit;
  m_decimals = decimals;
  fillRows();
  if (dropped) emit markersChanged();
}

std::optional<int> MarkerTable::place(std::size_t index) {
  if (!m_preview || index >= m_preview->points.size()) return std::nullopt;
  const auto same = std::find_if(m_markers.begin(), m_markers.end(), [index](const Marker& m) { return m.index == index; });
  if (same != m_markers.end()) {
    selectRow(static_cast<int>(same - m_markers.begin()));
    return std::nullopt;
  }
  if (m_markers.size() >= kMostMarkers) return std::nullopt;
  int number = 1;
  while (std::any_of(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; }))
    ++number;
  const auto at = std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number > number; });
  m_markers.insert(at, {number, index});
  fillRows();
  emit markersChanged();
  return number;
}

void MarkerTable::remove(int number) {
  const auto found = std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; });
  if (found == m_markers.end()) return;
  m_markers.erase(found);
  fillRows();
  emit markersChanged();
}

void MarkerTable::removeAll() {
  if (m_markers.empty()) return;
  m_markers.clear();
  fillRows();
  emit markersChanged();
}

void MarkerTable::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow();
  if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && row >= 0 &&
      row < static_cast<int>(m_markers.size())) {
    remove(m_markers[static_cast<std::size_t>(row)].number);
    if (!m_markers.empty()) selectRow(std::min(row, static_cast<int>(m_markers.size()) - 1));
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void MarkerTable::fillRows() {
  setRowCount(static_cast<int>(m_markers.size()));
  for (int row = 0; row < rowCount(); ++row) {
    const Marker& marker = m_markers[static_cast<std::size_t>(row)];
    const PointReadout readout = ReadPoint(*m_preview, marker.index, m_decimals, m_unit);
    const QString texts[] = {QString::number(marker.number), readout.frequency, readout.swr, readout.returnLoss,
                             readout.impedance, readout.magnitude, readout.element, readout.q};
    for (int column = 0; column < kRemove; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      item->setTextAlignment(column == kNumber ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      setItem(row, column, item);
    }
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("RemoveMarker%1").arg(marker.number));
    button->setText(QStringLiteral("×"));
    button->setToolTip(tr("Remove marker %1 (Delete)").arg(marker.number));
    button->setAutoRaise(true);
    const int number = marker.number;
    // Queued: the button goes with its row.
    connect(button, &QToolButton::clicked, this, [this, number] { remove(number); }, Qt::QueuedConnection);
    setCellWidget(row, kRemove, button);
  }
  setVisible(rowCount() > 0);
  fitHeight();
}

// Every row shown without scrolling up and down (there are only a few),
// and the scroll bar for the columns when the table is narrower than they are.
void MarkerTable::fitHeight() {
  const bool scrolls = horizontalHeader()->length() > viewport()->width();
  setFixedHeight(horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize() +
                 2 * frameWidth() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
}

void MarkerTable::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  fitHeight();
}

}  // namespace lobeset::ui
