#include "picture_sheet.h"

#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace lobeset::ui {
namespace {

const QWidget::RenderFlags kDrawn = QWidget::DrawWindowBackground | QWidget::DrawChildren;

}  // namespace

PictureSheet::PictureSheet(const QWidget* picture, const QScrollArea* scrolled)
    : m_picture(picture), m_scrolled(scrolled && scrolled->widget() ? scrolled : nullptr) {}

int PictureSheet::scrolledTop() const { return m_scrolled->mapTo(m_picture, QPoint(0, 0)).y(); }

// What lies below the scrolled part (the picture's margin) stays below the
// whole of it.
QSize PictureSheet::size() const {
  const QSize own = m_picture->size();
  if (!m_scrolled) return own;
  const int below = own.height() - scrolledTop() - m_scrolled->height();
  return {own.width(), scrolledTop() + m_scrolled->widget()->height() + std::max(below, 0)};
}

void PictureSheet::render(QPainter* painter) const {
  // render() takes a const-less widget, and draws without changing it.
  auto* picture = const_cast<QWidget*>(m_picture);
  if (!m_scrolled) {
    picture->render(painter, QPoint(), QRegion(), kDrawn);
    return;
  }
  const int top = scrolledTop();
  picture->render(painter, QPoint(), QRegion(0, 0, m_picture->width(), top), kDrawn);
  const QSize sheet = size();
  painter->fillRect(QRect(0, top, sheet.width(), sheet.height() - top), m_picture->palette().window());
  QWidget* whole = m_scrolled->widget();
  const QPoint at(m_scrolled->mapTo(m_picture, QPoint(0, 0)).x(), top);
  whole->render(painter, at, QRegion(), kDrawn);
}

}  // namespace lobeset::ui
