#pragma once
// The version line of the About box.

#include <QString>

namespace lobeset::ui {

// The program's version text, e.g. "1.0.0.1" (see VersionText).
QString GetProgramVersion();

// "convertLobeset <version>  (<release date>)"; the date is a release setting
// of the build (LOBESET_RELEASE_DATE), so that builds are reproducible.
QString AboutLine();

}  // namespace lobeset::ui
