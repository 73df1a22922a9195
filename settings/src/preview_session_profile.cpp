#include "settings/preview_session_profile.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "settings/profile_store.h"

namespace lobeset {
namespace {

QString KeyPath(std::string_view key) {
  return QString::fromLatin1(kSessionSection.data(), static_cast<qsizetype>(kSessionSection.size())) + '/' +
         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// The text as the user wrote it: a value with a comma reads as a list,
// whose items joined with "," are that text.
std::optional<std::string> StoredText(const ProfileStore& store, std::string_view key) {
  const QVariant stored = store.Value(KeyPath(key));
  if (!stored.isValid()) return std::nullopt;
  if (stored.typeId() == QMetaType::QStringList) return stored.toStringList().join(QLatin1Char(',')).toStdString();
  if (!stored.canConvert<QString>()) return std::nullopt;
  return stored.toString().toStdString();
}

}  // namespace

ReadPreviewSessionResult LoadPreviewSession(const ProfileStore& store) {
  ReadPreviewSessionResult read = ReadPreviewSession([&store](std::string_view key) { return StoredText(store, key); });
  read.session.bandPlan.clear();
  return read;
}

void SavePreviewSession(ProfileStore& profile, const PreviewSession& session) {
  PreviewSession kept = session;
  kept.bandPlan.clear();
  profile.Update([&kept](ProfileStore& store) {
    std::vector<std::pair<std::string, std::string>> texts = PreviewSessionTexts(kept);
    for (const std::string& key : PreviewSessionKeys()) {
      const auto held =
          std::find_if(texts.begin(), texts.end(), [&key](const auto& text) { return text.first == key; });
      if (held == texts.end()) {
        store.Remove(KeyPath(key));
      } else if (StoredText(store, key) != held->second) {
        store.Write(KeyPath(key), QString::fromStdString(held->second));
      }
    }
  });
}

}  // namespace lobeset
