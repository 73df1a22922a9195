#include "batch_event_pump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace lobeset::ui {
namespace {

// Often enough to look smooth, rarely enough to cost nothing per archive.
constexpr qint64 kPumpIntervalMs = 40;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// Input for a modal box (a failure warning) must reach it, or the batch
// would wait for a box nobody can close.
bool IsForModalBox(QObject* receiver) {
  const QWidget* modal = QApplication::activeModalWidget();
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  return modal != nullptr && widget != nullptr && (widget == modal || modal->isAncestorOf(widget));
}

}  // namespace

BatchEventPump::BatchEventPump(QWidget* window) : m_window(window) {
  qApp->installEventFilter(this);
  m_sincePump.start();
}

BatchEventPump::~BatchEventPump() { qApp->removeEventFilter(this); }

void BatchEventPump::pump(std::size_t done, std::size_t total) {
  if (done < total && m_sincePump.elapsed() < kPumpIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  m_sincePump.restart();
}

bool BatchEventPump::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && event->spontaneous() && watched == m_window) {
    event->ignore();
    return true;
  }
  if (!IsUserInput(event->type())) return false;
  // Window-system objects pass the input on to their widgets, which are
  // filtered in turn; everything else but a modal box's widgets is refused.
  if (watched->isWindowType() || IsForModalBox(watched)) return false;
  // An accepted override keeps a shortcut from firing on this key.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

}  // namespace lobeset::ui
