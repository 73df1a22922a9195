#pragma once
// The user's settings profile as another program sees it, through Qt's
// native settings of the program's organisation and application: the file
// the program under test reads and writes.

#include <QSettings>
#include <memory>

namespace lobeset::testing {

inline std::unique_ptr<QSettings> OpenUserProfile() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Local AppWizard-Generated Applications"),
                                     QStringLiteral("convertLobeset"));
}

}  // namespace lobeset::testing
