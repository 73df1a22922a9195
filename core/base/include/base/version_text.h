#pragma once
// The program's name and version, as the About box, `--version` and the
// files it writes show them.

#include <string>

namespace lobeset {

// The program's name: the title of its windows, and the converter the
// files it writes name, whichever front end wrote them.
inline constexpr char kProgramName[] = "convertLobeset";

// "a.b", then ".c.d" when d is not 0, else ".c" when c is not 0:
// 1.0.0.1 -> "1.0.0.1", 1.0.2.0 -> "1.0.2", 1.0.0.0 -> "1.0", 2.5.0.3 -> "2.5.0.3".
std::string VersionText(int a, int b, int c, int d);

// VersionText of the project version the program was built with.
std::string ProgramVersionText();

}  // namespace lobeset
