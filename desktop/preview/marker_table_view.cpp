#include "marker_table_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "desktop/preview/marker_model.h"
#include "desktop/preview/readout_table.h"

namespace lobeset::ui {

MarkerTableView::MarkerTableView(MarkerModel* markers, QWidget* parent) : QTableView(parent), m_markers(markers) {
  setObjectName(QStringLiteral("MarkerTable"));
  SetUpReadoutTable(*this, markers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(markers, &MarkerModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    addRemoveButtons(first, last);
    rowsChanged();
  });
  connect(markers, &MarkerModel::rowsRemoved, this, &MarkerTableView::rowsChanged);
  connect(markers, &MarkerModel::modelReset, this, [this] {
    addRemoveButtons(0, m_markers->rowCount() - 1);
    rowsChanged();
  });
  // A unit's texts can be wider or narrower: the columns' scroll bar may come or go.
  connect(markers, &MarkerModel::dataChanged, this, &MarkerTableView::fitHeight);
  connect(markers, &MarkerModel::alreadyMarked, this, &MarkerTableView::selectRow);
  connect(markers, &MarkerModel::referenceChanged, this, &MarkerTableView::showDeltaColumn);
  showDeltaColumn();
  addRemoveButtons(0, m_markers->rowCount() - 1);
  rowsChanged();
}

// A button stays with its marker's row as rows come and go; the view deletes
// it with the row.
void MarkerTableView::addRemoveButtons(int first, int last) {
  for (int row = first; row <= last; ++row) {
    const int number = m_markers->markers()[static_cast<std::size_t>(row)].number;
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("RemoveMarker%1").arg(number));
    button->setText(QStringLiteral("×"));
    button->setToolTip(tr("Remove marker %1 (Delete)").arg(number));
    button->setAutoRaise(true);
    // Queued: the button goes with its row.
    connect(
        button, &QToolButton::clicked, m_markers, [this, number] { m_markers->remove(number); }, Qt::QueuedConnection);
    setIndexWidget(m_markers->index(row, MarkerModel::kRemove), button);
  }
}

void MarkerTableView::rowsChanged() {
  // The header fits its columns to texts that change, not to rows that come
  // and go: told here, every column fits the rows there are now.
  horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  setVisible(m_markers->rowCount() > 0);
  fitHeight();
}

// Shown without waiting for it, as the plots' menus are.
void MarkerTableView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  const int row = indexAt(event->pos()).row();  // the viewport's event, in its coordinates
  if (row < 0 || row >= m_markers->rowCount()) return;
  selectRow(row);
  const int number = m_markers->markers()[static_cast<std::size_t>(row)].number;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("MarkerMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* match = menu->addAction(tr("Match at this frequency…"));
  match->setObjectName(QStringLiteral("MatchAtMarker"));
  connect(match, &QAction::triggered, this, [this, number] { emit matchRequested(number); });
  menu->popup(event->globalPos());
}

void MarkerTableView::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row();
  const int count = m_markers->rowCount();
  if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && row >= 0 && row < count) {
    m_markers->remove(m_markers->markers()[static_cast<std::size_t>(row)].number);
    if (count > 1) selectRow(std::min(row, count - 2));
    return;
  }
  QTableView::keyPressEvent(event);
}

// Up to kRowsShown rows without scrolling up and down, and the scroll bar
// for the columns when the table is narrower than they are.
void MarkerTableView::fitHeight() {
  const bool scrolls = horizontalHeader()->length() > viewport()->width();
  setFixedHeight(horizontalHeader()->sizeHint().height() +
                 std::min(m_markers->rowCount(), kRowsShown) * verticalHeader()->defaultSectionSize() +
                 2 * frameWidth() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
}

void MarkerTableView::showDeltaColumn() {
  setColumnHidden(MarkerModel::kDelta, !m_markers->reference());
  horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  fitHeight();
}

void MarkerTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fitHeight();
}

}  // namespace lobeset::ui
