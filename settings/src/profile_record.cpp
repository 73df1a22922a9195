#include "settings/profile_record.h"

#include <QStringList>
#include <optional>

#include "profile/calibration_text.h"
#include "profile/stored_calibration.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

QString PathOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

// The stored text as the user wrote it. A hand-edited value with a comma
// is read as a list; its items joined with "," are that text. A value that
// is no text at all counts as missing.
std::optional<std::string> StoredText(const ProfileStore& store, const QString& path) {
  const QVariant stored = store.Value(path);
  if (!stored.isValid()) return std::nullopt;
  if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(QLatin1Char(',')).toStdString();
  if (!stored.canConvert<QString>()) return std::nullopt;
  return stored.toString().toStdString();
}

// A stored integer: a number, or text that is exactly a 32-bit integer
// (surrounding blanks and a "+" allowed). Anything else counts as missing.
std::optional<std::int32_t> StoredInt(const ProfileStore& store, const QString& path) {
  const QVariant stored = store.Value(path);
  if (!stored.isValid() || stored.typeId() == QMetaType::QStringList || !stored.canConvert<QString>()) {
    return std::nullopt;
  }
  // Qt's trimming also takes the blanks beyond ASCII.
  return ParseStoredInteger(stored.toString().trimmed().toStdString());
}

}  // namespace

void ProfileDouble::Load(const ProfileStore& store, std::string_view newKey, double defaultValue) {
  section = kCalibrationSection;
  key = newKey;
  const std::optional<std::string> stored = StoredText(store, PathOf(section, key));
  fromStore = stored.has_value();
  storedText = stored.value_or(std::string());
  value = ReadStoredDouble(stored, defaultValue);
}

void ProfileDouble::Save(ProfileStore& store) const {
  if (!IsBound()) return;
  const std::string text = StoredDoubleText(value, storedText);
  const QString path = PathOf(section, key);
  if (StoredText(store, path) != text) store.Write(path, QString::fromStdString(text));
}

void ProfileInt::Load(const ProfileStore& store, std::string_view newKey, std::int32_t defaultValue) {
  section = kCalibrationSection;
  key = newKey;
  const std::optional<std::int32_t> stored = StoredInt(store, PathOf(section, key));
  fromStore = stored.has_value();
  value = stored.value_or(defaultValue);
}

void ProfileInt::Save(ProfileStore& store) const {
  if (!IsBound()) return;
  const QString path = PathOf(section, key);
  if (StoredInt(store, path) != value) store.Write(path, static_cast<int>(value));
}

}  // namespace lobeset
