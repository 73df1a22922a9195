#include "marker_model.h"

#include <algorithm>

#include "preview/sweep_preview.h"

namespace lobeset::ui {

MarkerModel::MarkerModel(QObject* parent) : QAbstractTableModel(parent) {}

void MarkerModel::setSweep(const SweepPreview* preview, int decimals) {
  if (preview == m_preview) {
    // The same markers, their texts written again.
    m_decimals = decimals;
    refreshTexts();
    return;
  }
  const bool dropped = !m_markers.empty();
  beginResetModel();
  m_markers.clear();
  m_readouts.clear();
  m_preview = preview;
  m_decimals = decimals;
  endResetModel();
  if (dropped) emit markersChanged();
}

void MarkerModel::replaceSweep(const SweepPreview* preview) {
  m_preview = preview;
  refreshTexts();
  if (!m_markers.empty()) emit markersChanged();
}

void MarkerModel::setUnit(const FrequencyUnit& unit) {
  m_unit = unit;
  refreshTexts();
}

void MarkerModel::refreshTexts() {
  if (m_markers.empty()) return;
  for (std::size_t row = 0; row < m_markers.size(); ++row) m_readouts[row] = readout(m_markers[row]);
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

std::optional<int> MarkerModel::place(std::size_t index) {
  if (!m_preview || index >= m_preview->points.size()) return std::nullopt;
  const auto same =
      std::find_if(m_markers.begin(), m_markers.end(), [index](const Marker& m) { return m.index == index; });
  if (same != m_markers.end()) {
    emit alreadyMarked(static_cast<int>(same - m_markers.begin()));
    return std::nullopt;
  }
  if (m_markers.size() >= kMostMarkers) return std::nullopt;
  int number = 1;
  while (std::any_of(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; }))
    ++number;
  const auto at =
      std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number > number; });
  const int row = static_cast<int>(at - m_markers.begin());
  const Marker marker{number, index};
  beginInsertRows({}, row, row);
  m_readouts.insert(m_readouts.begin() + row, readout(marker));
  m_markers.insert(at, marker);
  endInsertRows();
  emit markersChanged();
  return number;
}

void MarkerModel::remove(int number) {
  const auto found =
      std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; });
  if (found == m_markers.end()) return;
  removeRow(static_cast<std::size_t>(found - m_markers.begin()));
  emit markersChanged();
}

void MarkerModel::removeAll() {
  if (m_markers.empty()) return;
  beginRemoveRows({}, 0, rowCount() - 1);
  m_markers.clear();
  m_readouts.clear();
  endRemoveRows();
  emit markersChanged();
}

void MarkerModel::removeRow(std::size_t row) {
  const int at = static_cast<int>(row);
  beginRemoveRows({}, at, at);
  m_markers.erase(m_markers.begin() + at);
  m_readouts.erase(m_readouts.begin() + at);
  endRemoveRows();
}

PointReadout MarkerModel::readout(const Marker& marker) const {
  return ReadPoint(*m_preview, marker.index, m_decimals, m_unit);
}

int MarkerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_markers.size());
}

int MarkerModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant MarkerModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() == kRemove) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(index.column() == kNumber ? Qt::Alignment(Qt::AlignCenter)
                                                         : Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const PointReadout& r = m_readouts[row];
  switch (static_cast<Column>(index.column())) {
    case kNumber:
      return QString::number(m_markers[row].number);
    case kFrequency:
      return r.frequency;
    case kSwr:
      return r.swr;
    case kReturnLoss:
      return r.returnLoss;
    case kImpedance:
      return r.impedance;
    case kMagnitude:
      return r.magnitude;
    case kElement:
      return r.element;
    case kQ:
      return r.q;
    case kRemove:
    case kColumns:
      break;
  }
  return {};
}

QVariant MarkerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (static_cast<Column>(section)) {
    case kNumber:
      return tr("#");
    case kFrequency:
      return tr("Frequency");
    case kSwr:
      return tr("SWR");
    case kReturnLoss:
      return tr("Return loss");
    case kImpedance:
      return tr("Impedance");
    case kMagnitude:
      return tr("|Z|");
    case kElement:
      return tr("L / C");
    case kQ:
      return tr("Q");
    case kRemove:
      return QString();
    case kColumns:
      break;
  }
  return {};
}

}  // namespace lobeset::ui
