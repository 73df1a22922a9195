#pragma once
// An archive's path as the preview shows it: the file-system bytes the form
// builds decoded for display, and the file name that titles the sweep.

#include <QString>
#include <string>

namespace lobeset::ui {

QString DisplayPath(const std::string& path);
QString ArchiveFileName(const std::string& path);

}  // namespace lobeset::ui
