#include "app/window_state.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace lobeset {
namespace {

constexpr char kGroup[] = "Window";
constexpr char kGeometry[] = "geometry";
constexpr char kSplitter[] = "splitter";
constexpr char kInputFolder[] = "lastInputFolder";
constexpr char kOutputFolder[] = "lastOutputFolder";
constexpr char kPinColours[] = "pinColours";

void WriteIfChanged(QSettings& store, const char* key, const QByteArray& value) {
  if (store.value(QLatin1String(key)).toByteArray() != value) store.setValue(QLatin1String(key), value);
}

// Nothing chosen is no key at all.
void WriteIfChanged(QSettings& store, const char* key, const QString& value) {
  const QLatin1String name(key);
  if (value.isEmpty()) {
    if (store.contains(name)) store.remove(name);
  } else if (store.value(name).toString() != value) {
    store.setValue(name, value);
  }
}

void WriteIfChanged(QSettings& store, const char* key, const QStringList& value) {
  const QLatin1String name(key);
  if (value.isEmpty()) {
    if (store.contains(name)) store.remove(name);
  } else if (store.value(name).toStringList() != value) {
    store.setValue(name, value);
  }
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

WindowChoices ReadWindowChoices(QSettings& store) {
  WindowChoices choices;
  store.beginGroup(QLatin1String(kGroup));
  choices.inputFolder = store.value(QLatin1String(kInputFolder)).toString();
  choices.outputFolder = store.value(QLatin1String(kOutputFolder)).toString();
  choices.pinColours = store.value(QLatin1String(kPinColours)).toStringList();
  store.endGroup();
  return choices;
}

void SaveWindowChoices(QSettings& store, const WindowChoices& choices) {
  if (store.status() != QSettings::NoError) return;
  store.beginGroup(QLatin1String(kGroup));
  WriteIfChanged(store, kInputFolder, choices.inputFolder);
  WriteIfChanged(store, kOutputFolder, choices.outputFolder);
  WriteIfChanged(store, kPinColours, choices.pinColours);
  store.endGroup();
  store.sync();
}

}  // namespace lobeset
