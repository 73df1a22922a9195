#include "desktop/app/recent_files.h"

#include "settings/profile_store.h"

namespace lobeset::ui {
namespace {

const QString kFilesKey = QStringLiteral("RecentFiles/files");

}  // namespace

QStringList ReadRecentFiles(const ProfileStore& store) {
  QStringList files = store.Value(kFilesKey).toStringList();
  files.removeAll(QString());
  files.removeDuplicates();
  // A hand-edited profile may hold more than the menu shows.
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  return files;
}

void SaveRecentFiles(ProfileStore& store, const QStringList& files) {
  if (files.isEmpty()) {
    store.Remove(kFilesKey);
  } else {
    store.Write(kFilesKey, files);
  }
}

QStringList WithRecentFile(QStringList files, const QString& path) {
  files.removeAll(path);
  files.prepend(path);
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  return files;
}

}  // namespace lobeset::ui
