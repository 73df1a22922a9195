#pragma once
// The colours pinned sweeps are drawn in, in the order they are given out:
// apart from each other and from the previewed sweep's blue SWR and orange
// return loss; as many as sweeps can be pinned. The desktop and the page
// draw with these.

#include <array>
#include <cstdint>
#include <string>

namespace lobeset {

struct PinColour {
  std::uint8_t red, green, blue;
};

inline constexpr std::array<PinColour, 8> kPinColours = {{{140, 60, 190},
                                                          {0, 150, 140},
                                                          {210, 50, 150},
                                                          {120, 130, 0},
                                                          {140, 80, 40},
                                                          {0, 170, 220},
                                                          {20, 110, 40},
                                                          {110, 110, 110}}};

// "#8c3cbe": the colour as CSS and the desktop's settings write it.
[[nodiscard]] std::string PinColourText(const PinColour& colour);

}  // namespace lobeset
