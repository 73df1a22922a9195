#include "cursor_sweeps_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "desktop/preview/cursor_sweeps_model.h"
#include "desktop/preview/readout_table.h"

namespace lobeset::ui {

CursorSweepsView::CursorSweepsView(CursorSweepsModel* sweeps, QWidget* parent) : QTableView(parent), m_sweeps(sweeps) {
  setObjectName(QStringLiteral("CursorSweepsTable"));
  SetUpReadoutTable(*this, sweeps);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  connect(sweeps, &CursorSweepsModel::modelReset, this, &CursorSweepsView::rowsChanged);
  rowsChanged();
}

void CursorSweepsView::copy() const {
  if (const QString text = m_sweeps->tableText(); !text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Ctrl+C here copies this table, not the summary the preview's own shortcut copies.
bool CursorSweepsView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void CursorSweepsView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void CursorSweepsView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copyAction = menu.addAction(tr("Copy"), this, &CursorSweepsView::copy);
  copyAction->setShortcut(QKeySequence::Copy);
  menu.exec(event->globalPos());
  event->accept();
}

void CursorSweepsView::rowsChanged() {
  // A sweep outside its span has its reason across the value columns.
  clearSpans();
  for (int row = 0; row < m_sweeps->rowCount(); ++row)
    if (!m_sweeps->rows()[static_cast<std::size_t>(row)].compared.readout)
      setSpan(row, CursorSweepsModel::kSwr, 1, CursorSweepsModel::kColumns - CursorSweepsModel::kSwr);
  horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  setVisible(m_sweeps->rowCount() > 0);
  fitHeight();
}

// Every row shown without scrolling up and down (a few at most), and the
// scroll bar for the columns when the table is narrower than they are.
void CursorSweepsView::fitHeight() {
  const bool scrolls = horizontalHeader()->length() > viewport()->width();
  setFixedHeight(horizontalHeader()->sizeHint().height() +
                 m_sweeps->rowCount() * verticalHeader()->defaultSectionSize() + 2 * frameWidth() +
                 (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
}

void CursorSweepsView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fitHeight();
}

}  // namespace lobeset::ui
