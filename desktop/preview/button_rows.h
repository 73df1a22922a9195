#pragma once
// Groups of buttons side by side in one row when the width allows, one row
// per group when it does not, so that every button stays reachable in a
// narrow window (large scale factors, wide styles) without scrolling.

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

namespace lobeset::ui {

class ButtonRows : public QWidget {
  Q_OBJECT

 public:
  explicit ButtonRows(QWidget* parent = nullptr);

  // A new group, laid out from the left; fill it with widgets and stretch.
  QHBoxLayout* addGroup();

  [[nodiscard]] bool isStacked() const;
  // As narrow as the widest group.
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(int width);
  [[nodiscard]] int groupWidths(bool widestOnly) const;

  QBoxLayout* m_rows;
};

}  // namespace lobeset::ui
