#include "archive_name.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace lobeset::ui {

QString DisplayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString ArchiveFileName(const std::string& path) { return QFileInfo(DisplayPath(path)).fileName(); }

}  // namespace lobeset::ui
