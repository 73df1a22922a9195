/*
 * Gives a table its model and the look and selection behaviour the read-only tables share.
 */
#include "readout_table.h"

#include <QHeaderView>
#include <QTableView>

namespace lobeset::ui {

void SetUpReadoutTable(QTableView& table, QAbstractItemModel* model) {
  table.setModel(model);
  table.verticalHeader()->hide();
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table.horizontalHeader()->setStretchLastSection(false);
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  // Fixed height makes a layout use the table's own size hint instead of stretching it.
  table.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace lobeset::ui
