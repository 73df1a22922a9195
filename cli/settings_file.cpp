#include "settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>

#include "settings/program_state.h"

namespace lobeset::cli {

SettingsStore::SettingsStore(SettingsStore&& other) noexcept
    : settings(std::move(other.settings)), source(std::move(other.source)), fd(other.fd) {
  other.fd = -1;
}

SettingsStore::~SettingsStore() {
  settings.reset();
  if (fd >= 0) ::close(fd);
}

SettingsStore OpenSettingsStore(const std::string& settingsFile) {
  SettingsStore store;
  if (settingsFile.empty()) {
    store.settings = OpenUserProfile();
    store.source = store.settings->fileName().toStdString();
    return store;
  }
  store.source = settingsFile;
  store.fd = ::open(settingsFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  if (store.fd < 0 || ::fstat(store.fd, &info) != 0 || !S_ISREG(info.st_mode)) return store;
  const QByteArray bytes = QByteArray::fromStdString(settingsFile);
  const QString name = QFile::decodeName(bytes);
  // QSettings takes a name as text; bytes that do not survive the way
  // through text are reached through the descriptor instead.
  const QString readable =
      QFile::encodeName(name) == bytes ? name : QStringLiteral("/proc/self/fd/%1").arg(store.fd);
  store.settings = std::make_unique<QSettings>(readable, QSettings::IniFormat);
  return store;
}

}  // namespace lobeset::cli
