#pragma once
// The colours pinned sweeps are drawn in. A sweep pinned again, in this run
// or a later one, gets the colour it had before when no other pinned sweep
// has it; otherwise the first colour free. The assignment is kept for the
// most recently pinned names and can be saved as text.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>

namespace lobeset::ui {

class PinColours {
 public:
  // The core's (preview/pin_colours.h).
  static constexpr std::size_t kCount = 8;
  static const QColor kColours[kCount];
  // Names remembered; the oldest are forgotten first.
  static constexpr qsizetype kMostRemembered = 64;

  // The colour for the sweep `name`, none of `inUse` unless all are; the
  // choice is remembered for `name`.
  QColor assign(const QString& name, const QList<QColor>& inUse);

  // One "#rrggbb name" line per remembered name, most recent first; what
  // restore() reads back. Lines it cannot read are left out.
  [[nodiscard]] QStringList toText() const;
  void restore(const QStringList& lines);

 private:
  struct Remembered {
    QString name;
    QColor colour;
  };
  QList<Remembered> m_remembered;  // most recent first
};

}  // namespace lobeset::ui
