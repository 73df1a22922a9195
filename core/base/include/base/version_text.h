#pragma once
// The program's version as shown by the About box and `lobeset2s1p --version`.

#include <string>

namespace lobeset {

// "a.b", then ".c.d" when d is not 0, else ".c" when c is not 0:
// 1.0.0.1 -> "1.0.0.1", 1.0.2.0 -> "1.0.2", 1.0.0.0 -> "1.0", 2.5.0.3 -> "2.5.0.3".
std::string VersionText(int a, int b, int c, int d);

// VersionText of the project version the program was built with.
std::string ProgramVersionText();

}  // namespace lobeset
