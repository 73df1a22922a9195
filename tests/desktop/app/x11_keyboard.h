#pragma once
// Switches lock keys on the X server the tests run on. Kept apart because
// Xlib's macros (None, Status) clash with the project's names.

namespace lobeset::testing {

// False when the program does not run on X11.
bool SetCapsLockOnServer(bool on);

}  // namespace lobeset::testing
