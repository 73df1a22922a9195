#include "button_rows.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <algorithm>

namespace lobeset::ui {

ButtonRows::ButtonRows(QWidget* parent) : QWidget(parent), m_rows(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  m_rows->setContentsMargins(0, 0, 0, 0);
  // The layout's minimum would be all groups side by side, which is what
  // stacking avoids: minimumSizeHint() gives the widest group's instead.
  m_rows->setSizeConstraint(QLayout::SetNoConstraint);
}

QHBoxLayout* ButtonRows::addGroup() {
  auto* group = new QHBoxLayout;
  m_rows->addLayout(group, 1);
  return group;
}

bool ButtonRows::isStacked() const { return m_rows->direction() == QBoxLayout::TopToBottom; }

// The minimum widths of the groups added up, spacing included, or the widest.
int ButtonRows::groupWidths(bool widestOnly) const {
  int sum = 0, widest = 0, shown = 0;
  for (int i = 0; i < m_rows->count(); ++i) {
    QLayout* group = m_rows->itemAt(i)->layout();
    if (!group || group->isEmpty()) continue;
    const int width = group->minimumSize().width();
    sum += width;
    widest = std::max(widest, width);
    ++shown;
  }
  return widestOnly ? widest : sum + m_rows->spacing() * std::max(0, shown - 1);
}

QSize ButtonRows::minimumSizeHint() const {
  QSize size = QWidget::minimumSizeHint();
  size.setWidth(groupWidths(true));
  return size;
}

void ButtonRows::arrange(int width) {
  const auto direction = width >= groupWidths(false) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (m_rows->direction() != direction) m_rows->setDirection(direction);
}

bool ButtonRows::event(QEvent* event) {
  // A button shown, hidden or renamed changes what fits in one row.
  if (event->type() == QEvent::LayoutRequest) arrange(width());
  return QWidget::event(event);
}

void ButtonRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width());
}

}  // namespace lobeset::ui
