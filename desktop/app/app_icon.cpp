#include "app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lobeset::ui {

QImage RenderAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);

  // A rounded tile with a resonance dip: a sweep turning into a file.
  QLinearGradient tile(0, 0, 0, 64);
  tile.setColorAt(0, QColor(0x2f, 0x6f, 0xb3));
  tile.setColorAt(1, QColor(0x17, 0x3d, 0x6b));
  painter.setPen(Qt::NoPen);
  painter.setBrush(tile);
  painter.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);

  painter.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
  for (int y = 16; y <= 48; y += 8) painter.drawLine(QPointF(10, y), QPointF(54, y));

  QPainterPath sweep;
  for (int i = 0; i <= 44; ++i) {
    const double x = 10 + i;
    const double t = (i - 22) / 5.0;
    const double y = 16 + 30 / (1 + t * t);  // a Lorentzian dip at the centre
    if (i == 0) {
      sweep.moveTo(x, y);
    } else {
      sweep.lineTo(x, y);
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xff, 0xc8, 0x3d), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(sweep);
  painter.end();
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(RenderAppIcon(size)));
  return icon;
}

}  // namespace lobeset::ui
