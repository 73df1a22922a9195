#include "pin_model.h"

#include <QIcon>
#include <QPixmap>
#include <algorithm>

#include "desktop/preview/archive_name.h"
#include "desktop/preview/preview_loader.h"

namespace lobeset::ui {
namespace {

QPixmap Swatch(const QColor& colour) {
  QPixmap swatch(12, 12);
  swatch.fill(colour);
  return swatch;
}

}  // namespace

PinModel::PinModel(QObject* parent) : QAbstractTableModel(parent) {}

PinModel::~PinModel() = default;

bool PinModel::pin(std::shared_ptr<const LoadedPreview> sweep) {
  if (!sweep || isFull() || contains(sweep)) return false;
  // Unpinning frees a colour for the next; a name pinned before gets its colour back.
  QList<QColor> inUse;
  for (const PinnedSweep& pinned : m_pinned) inUse << pinned.colour;
  const QString name = ArchiveFileName(sweep->path);
  const QColor colour = m_colours.assign(name, inUse);
  const int row = rowCount();
  beginInsertRows({}, row, row);
  m_pinned.push_back({std::move(sweep), name, colour});
  endInsertRows();
  emit pinsChanged();
  return true;
}

void PinModel::unpin(std::size_t row) {
  if (row >= m_pinned.size()) return;
  const int at = static_cast<int>(row);
  beginRemoveRows({}, at, at);
  m_pinned.erase(m_pinned.begin() + at);
  endRemoveRows();
  emit pinsChanged();
}

void PinModel::unpinAll() {
  if (!m_pinned.empty()) {
    beginRemoveRows({}, 0, rowCount() - 1);
    m_pinned.clear();
    endRemoveRows();
  }
  emit pinsChanged();
}

void PinModel::replaceSweeps(
    const std::function<std::shared_ptr<const LoadedPreview>(const std::shared_ptr<const LoadedPreview>&)>&
        replacement) {
  for (PinnedSweep& pinned : m_pinned) pinned.sweep = replacement(pinned.sweep);
}

bool PinModel::contains(const std::shared_ptr<const LoadedPreview>& sweep) const {
  return std::any_of(m_pinned.begin(), m_pinned.end(), [&sweep](const PinnedSweep& p) { return p.sweep == sweep; });
}

QStringList PinModel::names() const {
  QStringList names;
  for (const PinnedSweep& pinned : m_pinned) names << pinned.name;
  return names;
}

int PinModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_pinned.size());
}

int PinModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant PinModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const PinnedSweep& pinned = m_pinned[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) return pinned.name;
  if (role == Qt::DecorationRole) return QIcon(Swatch(pinned.colour));
  return {};
}

QVariant PinModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == kArchive) return tr("Archive");
  return {};
}

}  // namespace lobeset::ui
