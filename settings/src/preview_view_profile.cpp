#include "settings/preview_view_profile.h"

#include <QString>
#include <cmath>
#include <optional>

#include "settings/profile_store.h"
#include "touchstone/feed_line_text.h"

namespace lobeset {
namespace {

constexpr char kLineKey[] = "line";
constexpr char kMeasuredAtKey[] = "measured-at";
constexpr char kShownAtKey[] = "shown-at";
constexpr char kReferenceKey[] = "reference";

QString KeyPath(const char* key) {
  return QString::fromLatin1(kPreviewViewSection.data(), static_cast<qsizetype>(kPreviewViewSection.size())) + '/' +
         QLatin1String(key);
}

QString NameOf(LineEnd end) {
  return end == LineEnd::Analyzer ? QStringLiteral("analyzer") : QStringLiteral("antenna");
}

std::optional<LineEnd> EndNamed(const QString& name) {
  if (name == NameOf(LineEnd::Analyzer)) return LineEnd::Analyzer;
  if (name == NameOf(LineEnd::Antenna)) return LineEnd::Antenna;
  return std::nullopt;
}

void ReadEnd(const ProfileStore& store, const char* key, LineEnd& end) {
  if (const std::optional<LineEnd> stored = EndNamed(store.Value(KeyPath(key)).toString())) end = *stored;
}

}  // namespace

PreviewView LoadPreviewView(const ProfileStore& store) {
  PreviewView view = DefaultPreviewView();
  const ParsedFeedLine line = ParseFeedLine(store.Value(KeyPath(kLineKey)).toString().toStdString());
  if (line.line) view.line = *line.line;
  ReadEnd(store, kMeasuredAtKey, view.measuredAt);
  ReadEnd(store, kShownAtKey, view.shownAt);
  bool isNumber = false;
  const double ohms = store.Value(KeyPath(kReferenceKey)).toString().toDouble(&isNumber);
  if (isNumber && ohms > 0 && std::isfinite(ohms)) view.referenceOhms = ohms;
  return view;
}

void SavePreviewView(ProfileStore& profile, const PreviewView& view) {
  profile.Update([&view](ProfileStore& store) {
    // A run that changed nothing leaves the profile as it was, also when it
    // holds no group yet.
    if (LoadPreviewView(store) == view) return;
    store.Write(KeyPath(kLineKey), QString::fromStdString(FeedLineArgument(view.line)));
    store.Write(KeyPath(kMeasuredAtKey), NameOf(view.measuredAt));
    store.Write(KeyPath(kShownAtKey), NameOf(view.shownAt));
    if (view.referenceOhms) {
      store.Write(KeyPath(kReferenceKey), QString::number(*view.referenceOhms, 'g', 17));
    } else {
      store.Remove(KeyPath(kReferenceKey));
    }
  });
}

}  // namespace lobeset
