#pragma once
// What the read-only tables under the plots share: whole rows chosen one at
// a time, nothing edited, columns as wide as their texts and the height set
// by the table itself from its rows.

class QAbstractItemModel;
class QTableView;

namespace lobeset::ui {

void SetUpReadoutTable(QTableView& table, QAbstractItemModel* model);

}  // namespace lobeset::ui
