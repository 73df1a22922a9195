#pragma once
// A batch runs on the UI thread, one archive after the other, so that every
// failure box appears in order and holds the batch until it is dismissed.
// Between archives the pump lets the window repaint and show its progress,
// while no user input gets through except to a modal box: neither the form,
// the menus, the shortcuts nor a dropped file can start anything that would
// load into the document in the middle of the batch, and the window cannot
// be closed under it.

#include <QElapsedTimer>
#include <QObject>
#include <cstddef>

class QWidget;

namespace lobeset::ui {

class BatchEventPump : public QObject {
  Q_OBJECT

 public:
  // Guards `window` (and every other window of the program) until destroyed.
  explicit BatchEventPump(QWidget* window);
  ~BatchEventPump() override;
  BatchEventPump(const BatchEventPump&) = delete;
  BatchEventPump& operator=(const BatchEventPump&) = delete;

  // After each archive: handles pending events (paints, timers, finished
  // worker results), at most every few frames and always after the last.
  void pump(std::size_t done, std::size_t total);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  QElapsedTimer m_sincePump;
};

}  // namespace lobeset::ui
