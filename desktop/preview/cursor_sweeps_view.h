#pragma once
// The table of every drawn sweep at the cursor, under the plots: Ctrl+C and
// the context menu's Copy put all of it on the clipboard as tab-separated
// text with its header. Hidden while it has no rows, and never scrolled up
// and down.

#include <QTableView>

namespace lobeset::ui {

class CursorSweepsModel;

class CursorSweepsView : public QTableView {
  Q_OBJECT

 public:
  explicit CursorSweepsView(CursorSweepsModel* sweeps, QWidget* parent = nullptr);

  void copy() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rowsChanged();
  void fitHeight();

  CursorSweepsModel* m_sweeps;
};

}  // namespace lobeset::ui
