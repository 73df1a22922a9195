#include "program_version.h"

#include "base/version_text.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {

QString GetProgramVersion() { return QString::fromStdString(ProgramVersionText()); }

QString AboutLine() {
  return QString::fromLatin1(kProgramTitle) + QStringLiteral(" ") + GetProgramVersion() + QStringLiteral("  (") +
         QStringLiteral(LOBESET_RELEASE_DATE) + QStringLiteral(")");
}

}  // namespace lobeset::ui
