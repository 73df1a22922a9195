#include "dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace lobeset::ui {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 ASCII letters, rounded, as the classic
  // dialog manager measures it; averageCharWidth() varies more between fonts.
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  m_baseWidth = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  m_baseHeight = metrics.height();
}

int DialogUnits::pixelsAcross(int units) const { return (units * m_baseWidth + 2) / 4; }
int DialogUnits::pixelsDown(int units) const { return (units * m_baseHeight + 4) / 8; }

QRect DialogUnits::rect(int x, int y, int width, int height) const {
  // Convert the corners, not the size, so adjacent controls stay adjacent.
  return QRect(QPoint(pixelsAcross(x), pixelsDown(y)), QPoint(pixelsAcross(x + width) - 1, pixelsDown(y + height) - 1));
}

QSize DialogUnits::size(int width, int height) const { return QSize(pixelsAcross(width), pixelsDown(height)); }

}  // namespace lobeset::ui
