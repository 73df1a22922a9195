#include "settings/profile_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "base/byte_source.h"

namespace lobeset {
namespace {

using KeyMap = std::map<QString, QVariant>;

// What is at the profile's place: its bytes when it is a regular file.
struct FileContent {
  ProfileStore::Condition condition = ProfileStore::Condition::Missing;  // Missing, Read or Unreadable
  QByteArray bytes;
};

FileContent ReadProfileFile(const std::string& path) {
  using Condition = ProfileStore::Condition;
  // The archive reader's way in: a regular file only, and opening never
  // blocks, so a FIFO at the profile's place cannot hold the program up.
  Result<FileByteSource> source = FileByteSource::Open(path);
  if (!source.ok()) {
    // Something there that cannot be read is refused; where nothing can be
    // seen (no such file, or a folder on the way that may not be looked
    // into) there is no profile.
    std::error_code error;
    const bool somethingThere = std::filesystem::exists(std::filesystem::status(path, error));
    return {somethingThere && !error ? Condition::Unreadable : Condition::Missing, {}};
  }
  FileContent content{Condition::Read, {}};
  if (source->Size() > static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max() / 2)) {
    return {Condition::Unreadable, {}};
  }
  content.bytes.resize(static_cast<qsizetype>(source->Size()));
  const auto out = std::span(reinterpret_cast<std::uint8_t*>(content.bytes.data()), content.bytes.size());
  if (!source->ReadAt(0, out).ok()) return {Condition::Unreadable, {}};
  return content;
}

struct ParsedIni {
  KeyMap keys;
  bool complete = false;
};

// Every key of the INI file `settings`, and whether every line parsed.
ParsedIni ReadAllKeys(const QSettings& settings) {
  ParsedIni parsed;
  for (const QString& key : settings.allKeys()) {
    if (!key.isEmpty()) parsed.keys[key] = settings.value(key);
  }
  // allKeys() has parsed every section.
  parsed.complete = settings.status() == QSettings::NoError;
  return parsed;
}

// The keys of the INI text `bytes`, which the file `path` holds, as
// QSettings reads them. QSettings keeps each file it has read for the rest
// of the process and tells of damage only the instance that parsed it
// first, so the text is parsed from a private copy that no other instance
// knows; only where no copy can be made (no room for temporary files) is
// the file itself parsed.
ParsedIni ParseIni(const QByteArray& bytes, const std::string& path) {
  if (bytes.isEmpty()) return {{}, true};
  QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/convertLobeset-profile-XXXXXX"));
  if (copy.open() && copy.write(bytes) == bytes.size() && copy.flush()) {
    return ReadAllKeys(QSettings(copy.fileName(), QSettings::IniFormat));
  }
  return ReadAllKeys(QSettings(QFile::decodeName(QByteArray::fromStdString(path)), QSettings::IniFormat));
}

// Whether `stored` holds `value`, compared in the type of `value`.
bool Holds(const QVariant& stored, const QVariant& value) {
  if (!stored.isValid()) return false;
  if (stored == value) return true;
  QVariant converted = stored;
  return converted.convert(value.metaType()) && converted == value;
}

}  // namespace

struct ProfileStore::Impl {
  std::string source;  // the name as given, for messages and for reading
  QString writePath;   // empty: never written
  Condition opened = Condition::Missing;
  KeyMap keys;
  std::optional<QByteArray> parsedBytes;  // the text `keys` came from; none when unknown
  bool editing = false;
  std::vector<std::pair<QString, std::optional<QVariant>>> pending;  // set (value) or remove (none)

  static std::unique_ptr<Impl> Open(const std::string& source, const QString& writePath) {
    auto impl = std::make_unique<Impl>();
    impl->source = source;
    impl->writePath = writePath;
    const FileContent content = ReadProfileFile(source);
    impl->opened = content.condition;
    if (content.condition != Condition::Read) return impl;
    ParsedIni parsed = ParseIni(content.bytes, source);
    impl->keys = std::move(parsed.keys);
    impl->parsedBytes = content.bytes;
    if (!parsed.complete) impl->opened = Condition::Damaged;
    return impl;
  }

  // Reads the file as it is now; false when it must not be written.
  bool Refresh() {
    if (writePath.isEmpty() || opened == Condition::Damaged || opened == Condition::Unreadable) return false;
    const FileContent now = ReadProfileFile(source);
    if (now.condition == Condition::Unreadable) return false;
    if (now.condition == Condition::Missing) {
      keys.clear();
      parsedBytes.reset();
      return true;
    }
    if (parsedBytes != now.bytes) {
      ParsedIni parsed = ParseIni(now.bytes, source);
      if (!parsed.complete) return false;
      keys = std::move(parsed.keys);
      parsedBytes = now.bytes;
    }
    return true;
  }

  void Commit() {
    {
      QSettings file(writePath, QSettings::IniFormat);
      for (const auto& [path, value] : pending) {
        if (value) {
          file.setValue(path, *value);
        } else {
          file.remove(path);
        }
      }
      file.sync();
    }
    pending.clear();
    // The file now holds this run's writes, in QSettings' layout (or, when
    // they failed, what it had): the next save reads it again.
    parsedBytes.reset();
  }
};

ProfileStore::ProfileStore(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;
ProfileStore::~ProfileStore() = default;

ProfileStore ProfileStore::OpenUserProfile(Access access) {
  // Where Qt's native settings keep the profile of this organisation and
  // application on Linux.
  const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/Local AppWizard-Generated Applications/convertLobeset.conf");
  return OpenFile(QFile::encodeName(path).toStdString(), access);
}

ProfileStore ProfileStore::OpenFile(const std::string& path, Access access) {
  return ProfileStore(
      Impl::Open(path, access == Access::ReadWrite ? QFile::decodeName(QByteArray::fromStdString(path)) : QString()));
}

ProfileStore::Condition ProfileStore::FileCondition() const { return m->opened; }

const std::string& ProfileStore::Source() const { return m->source; }

QVariant ProfileStore::Value(const QString& path) const {
  const auto found = m->keys.find(path);
  return found == m->keys.end() ? QVariant() : found->second;
}

bool ProfileStore::Contains(const QString& path) const { return m->keys.contains(path); }

void ProfileStore::Update(const std::function<void(ProfileStore&)>& edit) {
  if (!m->Refresh()) return;
  m->editing = true;
  edit(*this);
  m->editing = false;
  if (!m->pending.empty()) m->Commit();
}

void ProfileStore::Write(const QString& path, const QVariant& value) {
  if (!m->editing || Holds(Value(path), value)) return;
  m->keys[path] = value;
  m->pending.emplace_back(path, value);
}

void ProfileStore::Remove(const QString& path) {
  if (!m->editing || !m->keys.contains(path)) return;
  m->keys.erase(path);
  m->pending.emplace_back(path, std::nullopt);
}

}  // namespace lobeset
