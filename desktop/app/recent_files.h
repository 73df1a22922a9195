#pragma once
// The archives opened last, newest first, at most kMaxRecentFiles of them:
// the File menu lists them, and they live in the group "RecentFiles" of the
// user's settings profile, apart from the calibration values in "Params"
// and the window's shape in "Window".

#include <QStringList>

namespace lobeset {
class ProfileStore;
}

namespace lobeset::ui {

inline constexpr int kMaxRecentFiles = 8;

[[nodiscard]] QStringList ReadRecentFiles(const ProfileStore& store);
// Inside ProfileStore::Update; an empty list is no key at all.
void SaveRecentFiles(ProfileStore& store, const QStringList& files);

// `files` with `path` first: once only, the oldest dropped beyond the limit.
[[nodiscard]] QStringList WithRecentFile(QStringList files, const QString& path);

}  // namespace lobeset::ui
