#include "settings/band_plan_profile.h"

#include <QFile>
#include <QString>

#include "settings/profile_store.h"

namespace lobeset {
namespace {

const QString kPlanKey = QStringLiteral("Bands/Plan");

}  // namespace

std::optional<std::string> LoadBandPlanName(const ProfileStore& store) {
  const QString plan = store.Value(kPlanKey).toString();
  if (plan.isEmpty()) return std::nullopt;
  // A path, as the command line passes the text to the file system.
  return QFile::encodeName(plan).toStdString();
}

void SaveBandPlanName(ProfileStore& profile, const std::optional<std::string>& plan) {
  profile.Update([&plan](ProfileStore& store) {
    if (LoadBandPlanName(store) == plan) return;
    if (plan)
      store.Write(kPlanKey, QFile::decodeName(QByteArray::fromStdString(*plan)));
    else
      store.Remove(kPlanKey);
  });
}

}  // namespace lobeset
