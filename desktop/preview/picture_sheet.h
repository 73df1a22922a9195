#pragma once
// The preview's picture as the saved images show it: laid out as on screen,
// except that a part which scrolls is drawn whole, from its top down, so
// that nothing scrolled out of view is left out of the file.

#include <QSize>

class QPainter;
class QScrollArea;
class QWidget;

namespace lobeset::ui {

class PictureSheet {
 public:
  // `scrolled` lies inside `picture`; null: the picture as it is.
  PictureSheet(const QWidget* picture, const QScrollArea* scrolled);

  [[nodiscard]] QSize size() const;
  // Draws the sheet from (0, 0) on `painter`, in the widgets' pixels.
  void render(QPainter* painter) const;

 private:
  [[nodiscard]] int scrolledTop() const;

  const QWidget* m_picture;
  const QScrollArea* m_scrolled;
};

}  // namespace lobeset::ui
