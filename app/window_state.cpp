#include "app/window_state.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace lobeset {
namespace {

constexpr char kGroup[] = "Window";
constexpr char kGeometry[] = "geometry";
constexpr char kSplitter[] = "splitter";

void WriteIfChanged(QSettings& store, const char* key, const QByteArray& value) {
  if (store.value(QLatin1String(key)).toByteArray() != value) store.setValue(QLatin1String(key), value);
}

}  // namespace

bool RestoreWindowState(QSettings& store, QMainWindow& window, QSplitter& splitter) {
  store.beginGroup(QLatin1String(kGroup));
  const QByteArray geometry = store.value(QLatin1String(kGeometry)).toByteArray();
  const QByteArray split = store.value(QLatin1String(kSplitter)).toByteArray();
  store.endGroup();
  const bool restored = !geometry.isEmpty() && window.restoreGeometry(geometry);
  if (!split.isEmpty()) (void)splitter.restoreState(split);
  return restored;
}

void SaveWindowState(QSettings& store, const QMainWindow& window, const QSplitter& splitter) {
  if (store.status() != QSettings::NoError) return;
  store.beginGroup(QLatin1String(kGroup));
  WriteIfChanged(store, kGeometry, window.saveGeometry());
  WriteIfChanged(store, kSplitter, splitter.saveState());
  store.endGroup();
  store.sync();
}

}  // namespace lobeset
