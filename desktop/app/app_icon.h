#pragma once
// The program's icon, drawn from the SVG the desktop icons are rendered from
// (icons/org.convertlobeset.convertlobeset.svg): the window icon and the
// About box show the picture the desktop shows.

#include <QIcon>
#include <QImage>

namespace lobeset::ui {

// The icon painted at `size` x `size` pixels.
QImage RenderAppIcon(int size);

QIcon AppIcon();

}  // namespace lobeset::ui
