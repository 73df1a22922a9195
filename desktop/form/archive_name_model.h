#pragma once
// The names shown in the form's file list: raw file-name bytes, kept in the
// order ArchiveNameLess gives, so that a name that is not valid UTF-8 is
// still handed to the converter exactly as the folder listed it.

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace lobeset::ui {

class ArchiveNameModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Adds names in sorted position; equal names are all kept. Returns, for
  // every row held before, the row it holds afterwards, so that the caller
  // can carry a selection over. One model reset, whatever the count: adding
  // rows one at a time costs time quadratic in the list's length.
  std::vector<int> insertSorted(std::vector<std::string> names);

  // Replaces every name.
  void assign(std::vector<std::string> names);

  [[nodiscard]] const std::string& name(int row) const { return m_names[static_cast<std::size_t>(row)]; }

 private:
  std::vector<std::string> m_names;
};

}  // namespace lobeset::ui
