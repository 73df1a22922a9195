#include "program_version.h"

#include "base/version_text.h"

namespace lobeset::ui {

QString GetProgramVersion() { return QString::fromStdString(ProgramVersionText()); }

QString AboutLine() {
  return QStringLiteral("convertLobeset ") + GetProgramVersion() + QStringLiteral("  (") +
         QStringLiteral(LOBESET_RELEASE_DATE) + QStringLiteral(")");
}

}  // namespace lobeset::ui
