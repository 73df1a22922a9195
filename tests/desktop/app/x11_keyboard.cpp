#include "x11_keyboard.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace lobeset::testing {

bool SetCapsLockOnServer(bool on) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return false;
  XkbLockModifiers(x11->display(), XkbUseCoreKbd, LockMask, on ? LockMask : 0);
  XSync(x11->display(), False);
  return true;
}

}  // namespace lobeset::testing
