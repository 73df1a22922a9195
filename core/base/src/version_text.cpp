#include "base/version_text.h"

namespace lobeset {

std::string VersionText(int a, int b, int c, int d) {
  std::string text = std::to_string(a) + "." + std::to_string(b);
  if (d != 0) {
    text += "." + std::to_string(c) + "." + std::to_string(d);
  } else if (c != 0) {
    text += "." + std::to_string(c);
  }
  return text;
}

std::string ProgramVersionText() { return VersionText(LOBESET_VERSION_PARTS); }

}  // namespace lobeset
