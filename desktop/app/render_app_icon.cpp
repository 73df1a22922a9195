// Writes the program's icon as PNG files for the desktop: one argument, the
// output folder; files are named convertLobeset-<size>.png.
#include <QDir>
#include <cstdio>

#include "desktop/app/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_app_icon OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (int size : {48, 128, 256}) {
    const QString path = folder.filePath(QStringLiteral("convertLobeset-%1.png").arg(size));
    if (!lobeset::ui::RenderAppIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "render_app_icon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
