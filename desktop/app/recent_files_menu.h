#pragma once
// The File menu's list of the archives opened last ("&1 /path/a.lobeset"
// and so on) and its Clear Recent item. Every change is saved to the
// profile at once, so another window or a later run lists the same files.

#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace lobeset {
class ProfileStore;
}

namespace lobeset::ui {

class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the entries to `menu` before `before`, filled from `profile`,
  // which must outlive this object.
  RecentFilesMenu(ProfileStore& profile, QMenu& menu, QAction* before);

  // The archive at `path` (file-system bytes) was opened: it goes first.
  void add(const std::string& path);
  // The archive at `path` could not be opened from the list: it leaves it.
  void remove(const std::string& path);
  void clear();

  [[nodiscard]] const QStringList& files() const { return m_files; }

 signals:
  // An entry was chosen; `path` is file-system bytes.
  void openRequested(const std::string& path);

 private:
  void setFiles(QStringList files);
  void showFiles();

  ProfileStore& m_profile;
  QStringList m_files;
  std::vector<QAction*> m_entries;  // kMaxRecentFiles, the unused ones hidden
  QAction* m_clear = nullptr;
};

}  // namespace lobeset::ui
