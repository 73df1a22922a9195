#include "archive_name_model.h"

#include <QFile>
#include <algorithm>

#include "conversion/folder_listing.h"

namespace lobeset::ui {

namespace {
void SortNames(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return ArchiveNameLess(a, b); });
}
}  // namespace

int ArchiveNameModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant ArchiveNameModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // Display only: bytes that are not valid in the file-name encoding show as
  // replacement characters while the model keeps them intact.
  return QFile::decodeName(QByteArray::fromStdString(name(index.row())));
}

std::vector<int> ArchiveNameModel::insertSorted(std::vector<std::string> names) {
  SortNames(names);
  std::vector<std::string> merged;
  merged.reserve(m_names.size() + names.size());
  std::vector<int> newRowOfOld(m_names.size());
  std::size_t oldRow = 0;
  std::size_t added = 0;
  // A merge that remembers where each old name lands; old names go first
  // among equals.
  while (oldRow < m_names.size() || added < names.size()) {
    const bool takeOld =
        added == names.size() || (oldRow < m_names.size() && !ArchiveNameLess(names[added], m_names[oldRow]));
    if (takeOld) {
      newRowOfOld[oldRow] = static_cast<int>(merged.size());
      merged.push_back(std::move(m_names[oldRow++]));
    } else {
      merged.push_back(std::move(names[added++]));
    }
  }
  beginResetModel();
  m_names = std::move(merged);
  endResetModel();
  return newRowOfOld;
}

void ArchiveNameModel::assign(std::vector<std::string> names) {
  SortNames(names);
  beginResetModel();
  m_names = std::move(names);
  endResetModel();
}

}  // namespace lobeset::ui
