#include "marker_model.h"

#include <algorithm>
#include <cmath>

#include "preview/sweep_preview.h"

namespace lobeset::ui {
namespace {

std::optional<std::size_t> NearestByLook(const SweepPreview& preview, double mhz) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < preview.points.size(); ++i)
    if (!best || std::fabs(preview.points[i].frequencyMHz - mhz) < std::fabs(preview.points[*best].frequencyMHz - mhz))
      best = i;
  return best;
}

}  // namespace

MarkerModel::MarkerModel(QObject* parent) : QAbstractTableModel(parent) {}

void MarkerModel::setSweep(const SweepPreview* preview, int decimals, const NearestPoint& nearest) {
  m_decimals = decimals;
  if (preview == m_preview) {
    // The same markers, their texts written again.
    refreshTexts();
    return;
  }
  const std::size_t before = m_markers.size();
  beginResetModel();
  if (m_preview) m_kept = std::move(m_markers);
  m_markers.clear();
  m_readouts.clear();
  m_preview = preview;
  if (preview) moveTo(*preview, nearest);
  endResetModel();
  if (m_reference &&
      std::none_of(m_markers.begin(), m_markers.end(), [this](const Marker& m) { return m.number == *m_reference; }) &&
      preview) {
    m_reference.reset();
    emit referenceChanged();
  }
  if (before != 0 || !m_markers.empty()) emit markersChanged();
}

// Each kept marker to the new sweep's point nearest its frequency, keeping
// its number; the frequency it keeps is that point's.
void MarkerModel::moveTo(const SweepPreview& preview, const NearestPoint& nearest) {
  std::vector<Marker> kept = std::exchange(m_kept, {});
  if (preview.points.empty()) return;
  const auto [low, high] =
      std::minmax_element(preview.points.begin(), preview.points.end(),
                          [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
  for (const Marker& marker : kept) {
    if (marker.mhz < low->frequencyMHz || marker.mhz > high->frequencyMHz) continue;
    const std::optional<std::size_t> index = nearest ? nearest(marker.mhz) : NearestByLook(preview, marker.mhz);
    if (!index || *index >= preview.points.size() ||
        std::any_of(m_markers.begin(), m_markers.end(), [&](const Marker& m) { return m.index == *index; }))
      continue;
    m_markers.push_back({marker.number, *index, preview.points[*index].frequencyMHz});
    m_readouts.push_back(readout(m_markers.back()));
  }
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
  const std::optional<int> number = insert(index);
  if (number) emit markersChanged();
  return number;
}

int MarkerModel::placeEach(const std::vector<std::size_t>& indices) {
  if (!m_preview) return 0;
  int placed = 0;
  for (const std::size_t index : indices) {
    if (index >= m_preview->points.size() ||
        std::any_of(m_markers.begin(), m_markers.end(), [index](const Marker& m) { return m.index == index; }))
      continue;
    if (!insert(index)) break;
    ++placed;
  }
  if (placed > 0) emit markersChanged();
  return placed;
}

std::optional<int> MarkerModel::insert(std::size_t index) {
  if (m_markers.size() >= kMostMarkers) return std::nullopt;
  int number = 1;
  while (std::any_of(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; }))
    ++number;
  const auto at =
      std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number > number; });
  const int row = static_cast<int>(at - m_markers.begin());
  const Marker marker{number, index, m_preview->points[index].frequencyMHz};
  beginInsertRows({}, row, row);
  m_readouts.insert(m_readouts.begin() + row, readout(marker));
  m_markers.insert(at, marker);
  endInsertRows();
  return number;
}

void MarkerModel::remove(int number) {
  const auto found =
      std::find_if(m_markers.begin(), m_markers.end(), [number](const Marker& m) { return m.number == number; });
  if (found == m_markers.end()) return;
  removeRow(static_cast<std::size_t>(found - m_markers.begin()));
  if (m_reference == number) setReference(std::nullopt);
  emit markersChanged();
}

void MarkerModel::removeAll() {
  m_kept.clear();
  if (m_markers.empty()) return;
  beginRemoveRows({}, 0, rowCount() - 1);
  m_markers.clear();
  m_readouts.clear();
  endRemoveRows();
  setReference(std::nullopt);
  emit markersChanged();
}

void MarkerModel::removeRow(std::size_t row) {
  const int at = static_cast<int>(row);
  beginRemoveRows({}, at, at);
  m_markers.erase(m_markers.begin() + at);
  m_readouts.erase(m_readouts.begin() + at);
  endRemoveRows();
}

void MarkerModel::setReference(std::optional<int> number) {
  if (number && std::none_of(m_markers.begin(), m_markers.end(), [&](const Marker& m) { return m.number == *number; }))
    number.reset();
  if (number == m_reference) return;
  m_reference = number;
  if (!m_markers.empty()) emit dataChanged(index(0, kDelta), index(rowCount() - 1, kDelta));
  emit referenceChanged();
}

void MarkerModel::setClickPlaces(bool places) {
  if (places == m_clickPlaces) return;
  m_clickPlaces = places;
  emit clickPlacesChanged(places);
}

PointReadout MarkerModel::readout(const Marker& marker) const {
  return ReadPoint(*m_preview, marker.index, m_decimals, m_unit);
}

QString MarkerModel::deltaText(const Marker& marker) const {
  if (!m_reference) return {};
  if (marker.number == *m_reference) return tr("reference");
  const auto reference =
      std::find_if(m_markers.begin(), m_markers.end(), [this](const Marker& m) { return m.number == *m_reference; });
  return DeltaText(*m_preview, reference->index, marker.index, m_decimals, m_unit);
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
    case kParallel:
      return r.parallel;
    case kParallelElement:
      return r.parallelElement;
    case kQ:
      return r.q;
    case kDelta:
      return deltaText(m_markers[row]);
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
      return tr("Rs + jXs");
    case kMagnitude:
      return tr("|Z|");
    case kElement:
      return tr("Series L / C");
    case kParallel:
      return tr("Rp ‖ jXp");
    case kParallelElement:
      return tr("Parallel L / C");
    case kQ:
      return tr("Q");
    case kDelta:
      return tr("Δ to reference");
    case kRemove:
      return QString();
    case kColumns:
      break;
  }
  return {};
}

}  // namespace lobeset::ui
