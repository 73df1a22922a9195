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

int DialogUnits::X(int units) const { return (units * m_baseWidth + 2) / 4; }
int DialogUnits::Y(int units) const { return (units * m_baseHeight + 4) / 8; }

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  // Convert the corners, not the size, so adjacent controls stay adjacent.
  return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
}

QSize DialogUnits::Size(int width, int height) const { return QSize(X(width), Y(height)); }

}  // namespace lobeset::ui
