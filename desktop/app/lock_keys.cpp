#include "lock_keys.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#if defined(LOBESET_HAVE_X11)
#include <X11/XKBlib.h>
#endif

namespace lobeset::ui {

#if defined(LOBESET_HAVE_X11)
namespace {
bool IndicatorOn(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  Bool on = False;
  if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on != False;
}
}  // namespace
#endif

std::optional<LockKeys> ReadLockKeys() {
#if defined(LOBESET_HAVE_X11)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (display == nullptr) return std::nullopt;
  return LockKeys{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                  IndicatorOn(display, "Scroll Lock")};
#else
  return std::nullopt;
#endif
}

}  // namespace lobeset::ui
