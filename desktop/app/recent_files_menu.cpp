#include "desktop/app/recent_files_menu.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "desktop/app/recent_files.h"
#include "settings/profile_store.h"

namespace lobeset::ui {
namespace {

// The name as the list keeps it: absolute, so that an archive named
// relative to one working folder is found again from any other.
QString ListedName(const std::string& path) {
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath();
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(ProfileStore& profile, QMenu& menu, QAction* before)
    : QObject(&menu), m_profile(profile), m_files(ReadRecentFiles(profile)) {
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    auto* entry = new QAction(&menu);
    entry->setObjectName(QStringLiteral("ID_FILE_MRU_FILE%1").arg(i + 1));
    entry->setStatusTip(tr("Open this archive"));
    connect(entry, &QAction::triggered, this, [this, i] {
      if (i < m_files.size()) emit openRequested(QFile::encodeName(m_files[i]).toStdString());
    });
    menu.insertAction(before, entry);
    m_entries.push_back(entry);
  }
  m_clear = new QAction(tr("Clear &Recent"), &menu);
  m_clear->setObjectName(QStringLiteral("ID_FILE_MRU_CLEAR"));
  m_clear->setStatusTip(tr("Empty the list of archives opened last"));
  connect(m_clear, &QAction::triggered, this, &RecentFilesMenu::clear);
  menu.insertAction(before, m_clear);
  menu.insertSeparator(before);
  showFiles();
}

void RecentFilesMenu::add(const std::string& path) { setFiles(WithRecentFile(m_files, ListedName(path))); }

void RecentFilesMenu::remove(const std::string& path) {
  QStringList files = m_files;
  files.removeAll(ListedName(path));
  setFiles(std::move(files));
}

void RecentFilesMenu::clear() { setFiles({}); }

void RecentFilesMenu::setFiles(QStringList files) {
  if (files == m_files) return;
  m_files = std::move(files);
  m_profile.Update([this](ProfileStore& store) { SaveRecentFiles(store, m_files); });
  showFiles();
}

void RecentFilesMenu::showFiles() {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    QAction* entry = m_entries[i];
    const bool used = i < static_cast<std::size_t>(m_files.size());
    entry->setVisible(used);
    if (!used) continue;
    // A "&" in a name is a letter, not a mnemonic.
    QString name = m_files[static_cast<qsizetype>(i)];
    entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
  }
  m_clear->setEnabled(!m_files.isEmpty());
}

}  // namespace lobeset::ui
