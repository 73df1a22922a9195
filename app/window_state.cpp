#include "app/window_state.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include "settings/profile_store.h"

namespace lobeset {
namespace {

constexpr char kGeometry[] = "geometry";
constexpr char kSplitter[] = "splitter";
constexpr char kInputFolder[] = "lastInputFolder";
constexpr char kOutputFolder[] = "lastOutputFolder";
constexpr char kPinColours[] = "pinColours";

QString KeyPath(const char* key) { return QStringLiteral("Window/") + QLatin1String(key); }

// Nothing chosen is no key at all.
template <typename Value>
void WriteUnlessEmpty(ProfileStore& store, const char* key, const Value& value) {
  if (value.isEmpty()) {
    store.Remove(KeyPath(key));
  } else {
    store.Write(KeyPath(key), value);
  }
}

// Whether `area` lies on a screen and fits into the room it leaves.
bool FitsAScreen(const QRect& area) {
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  if (screen == nullptr) return false;
  const QSize room = screen->availableGeometry().size();
  return area.width() <= room.width() && area.height() <= room.height();
}

// Whether every pane of the splitter, laid out at its present size, has at
// least the room its contents need and all of them fit into the splitter.
bool PanesFit(QSplitter& splitter) {
  const QList<int> sizes = splitter.sizes();
  const bool horizontal = splitter.orientation() == Qt::Horizontal;
  const int length = horizontal ? splitter.contentsRect().width() : splitter.contentsRect().height();
  qint64 total = qint64(splitter.handleWidth()) * (splitter.count() - 1);
  for (int i = 0; i < sizes.size(); ++i) {
    const QSize minimum = splitter.widget(i)->minimumSizeHint();
    if (sizes[i] < (horizontal ? minimum.width() : minimum.height())) return false;
    total += sizes[i];
  }
  return total <= length;
}

}  // namespace

bool RestoreWindowState(const ProfileStore& store, QMainWindow& window, QSplitter& splitter) {
  const QByteArray geometry = store.Value(KeyPath(kGeometry)).toByteArray();
  const QByteArray split = store.Value(KeyPath(kSplitter)).toByteArray();
  bool restored = false;
  if (!geometry.isEmpty()) {
    const QByteArray before = window.saveGeometry();
    restored = window.restoreGeometry(geometry);
    if (restored && !FitsAScreen(window.geometry())) {
      (void)window.restoreGeometry(before);
      restored = false;
    }
  }
  if (!split.isEmpty()) {
    // Lay the window out at its size first, so that the splitter places its
    // panes in the room it will have.
    if (QLayout* layout = window.layout()) layout->activate();
    const QByteArray before = splitter.saveState();
    const Qt::Orientation orientation = splitter.orientation();
    if (splitter.restoreState(split) && (splitter.orientation() != orientation || !PanesFit(splitter))) {
      (void)splitter.restoreState(before);
    }
  }
  return restored;
}

void SaveWindowState(ProfileStore& store, const QMainWindow& window, const QSplitter& splitter) {
  store.Write(KeyPath(kGeometry), window.saveGeometry());
  store.Write(KeyPath(kSplitter), splitter.saveState());
}

WindowChoices ReadWindowChoices(const ProfileStore& store) {
  WindowChoices choices;
  choices.inputFolder = store.Value(KeyPath(kInputFolder)).toString();
  choices.outputFolder = store.Value(KeyPath(kOutputFolder)).toString();
  choices.pinColours = store.Value(KeyPath(kPinColours)).toStringList();
  return choices;
}

void SaveWindowChoices(ProfileStore& store, const WindowChoices& choices) {
  WriteUnlessEmpty(store, kInputFolder, choices.inputFolder);
  WriteUnlessEmpty(store, kOutputFolder, choices.outputFolder);
  WriteUnlessEmpty(store, kPinColours, choices.pinColours);
}

}  // namespace lobeset
