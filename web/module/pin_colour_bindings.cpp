// The pinned sweeps' colours (preview/pin_colours.h), for the page to draw
// them as the desktop does.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "preview/pin_colours.h"

using emscripten::val;

namespace lobeset::web {
namespace {

// ["#8c3cbe", ...], in the order they are given out.
val PinColours() {
  val colours = val::array();
  for (const PinColour& colour : kPinColours) colours.call<void>("push", PinColourText(colour));
  return colours;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_pin_colours) { emscripten::function("pinColours", &lobeset::web::PinColours); }
