#pragma once
// The markers' table under the plots: a row per marker of a MarkerModel,
// each with a button that removes it; Delete on the selected row does the
// same. Hidden while there are none; a few rows are shown whole and more
// scroll. The difference to a reference is shown while one is chosen. A
// row's context menu asks for the matching helper at its marker.

#include <QTableView>

class QToolButton;

namespace lobeset::ui {

class MarkerModel;

class MarkerTableView : public QTableView {
  Q_OBJECT

 public:
  explicit MarkerTableView(MarkerModel* markers, QWidget* parent = nullptr);

  // Rows shown without scrolling; the plots keep the rest of the height.
  static constexpr int kRowsShown = 8;

 signals:
  void matchRequested(int marker);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void addRemoveButtons(int first, int last);
  void rowsChanged();
  void fitHeight();
  void showDeltaColumn();

  MarkerModel* m_markers;
};

}  // namespace lobeset::ui
