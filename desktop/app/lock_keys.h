#pragma once
// The state of the Caps, Num and Scroll Lock keys, where the windowing
// system tells it.

#include <optional>

namespace lobeset::ui {

struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The keyboard's lock indicators on X11 (through XKB); nothing on a platform
// that does not report them.
std::optional<LockKeys> ReadLockKeys();

}  // namespace lobeset::ui
