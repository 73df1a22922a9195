#include "desktop/app/window_state.h"

#include <QDataStream>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include "settings/profile_store.h"

namespace lobeset::ui {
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

// The pane lengths a splitter state holds: QSplitter::saveState() writes a
// marker (0xff) and a version, then the lengths, in QDataStream's Qt 5.0
// form. Empty when the state is no splitter's.
QList<int> PaneLengths(const QByteArray& state) {
  QDataStream in(state);
  in.setVersion(QDataStream::Qt_5_0);
  qint32 marker = 0;
  qint32 version = 0;
  QList<int> lengths;
  in >> marker >> version >> lengths;
  if (in.status() != QDataStream::Ok || marker != 0xff) return {};
  return lengths;
}

// Whether `state` keeps the splitter's orientation and holds one length per
// pane that, with the handles, fits into the screen.
bool PanesFit(const QSplitter& splitter, const QByteArray& state) {
  QSplitter trial(splitter.orientation());
  for (int i = 0; i < splitter.count(); ++i) trial.addWidget(new QWidget(&trial));
  if (!trial.restoreState(state) || trial.orientation() != splitter.orientation()) return false;
  const QList<int> lengths = PaneLengths(state);
  if (lengths.size() != splitter.count()) return false;
  const QScreen* screen = splitter.window()->screen();
  if (screen == nullptr) return false;
  const QSize room = screen->availableGeometry().size();
  qint64 total = qint64(trial.handleWidth()) * (trial.count() - 1);
  for (const int length : lengths) {
    if (length < 0) return false;
    total += length;
  }
  return total <= (splitter.orientation() == Qt::Horizontal ? room.width() : room.height());
}

}  // namespace

bool RestoreWindowState(const ProfileStore& store, QMainWindow& window, QSplitter& splitter) {
  const QByteArray geometry = store.Value(KeyPath(kGeometry)).toByteArray();
  const QByteArray split = store.Value(KeyPath(kSplitter)).toByteArray();
  // Qt moves a size and place that lies off the screens back onto one and
  // shrinks one larger than the screen.
  const bool restored = !geometry.isEmpty() && window.restoreGeometry(geometry);
  if (!split.isEmpty() && PanesFit(splitter, split)) (void)splitter.restoreState(split);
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

}  // namespace lobeset::ui
