#pragma once
// Dialog units: the form's layout is given in quarters of the font's average
// character width and eighths of its height, so it scales with the font.

#include <QRect>
#include <QSize>

class QFont;

namespace lobeset::ui {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  [[nodiscard]] QRect rect(int x, int y, int width, int height) const;
  [[nodiscard]] QSize size(int width, int height) const;

 private:
  [[nodiscard]] int pixelsAcross(int units) const;
  [[nodiscard]] int pixelsDown(int units) const;

  int m_baseWidth;   // pixels per 4 horizontal units
  int m_baseHeight;  // pixels per 8 vertical units
};

}  // namespace lobeset::ui
