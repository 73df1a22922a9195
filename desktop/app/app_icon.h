#pragma once
// The program's icon, drawn in code: the window icon, the About box and the
// PNG files installed for the desktop all come from here.

#include <QIcon>
#include <QImage>

namespace lobeset::ui {

// The icon painted at `size` x `size` pixels.
QImage RenderAppIcon(int size);

QIcon AppIcon();

}  // namespace lobeset::ui
