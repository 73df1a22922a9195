#include "settings/impedance_view_profile.h"

#include <QString>
#include <optional>

#include "settings/preview_view_profile.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

QString KeyPath() {
  return QString::fromLatin1(kPreviewViewSection.data(), static_cast<qsizetype>(kPreviewViewSection.size())) +
         QStringLiteral("/impedance-plot");
}

}  // namespace

ImpedanceView LoadImpedanceView(const ProfileStore& store) {
  const std::string key = store.Value(KeyPath()).toString().toStdString();
  return ImpedanceViewOfKey(key).value_or(ImpedanceView::kResistanceReactance);
}

void SaveImpedanceView(ProfileStore& profile, ImpedanceView view) {
  profile.Update([view](ProfileStore& store) {
    // A run that kept R and X leaves a profile without the key as it was.
    if (LoadImpedanceView(store) == view) return;
    const std::string_view key = ImpedanceViewKey(view);
    store.Write(KeyPath(), QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
  });
}

}  // namespace lobeset
