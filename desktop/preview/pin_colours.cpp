#include "pin_colours.h"

#include <algorithm>

#include "preview/pin_colours.h"

namespace lobeset::ui {

namespace {

QColor Of(const PinColour& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

static_assert(PinColours::kCount == kPinColours.size());
const QColor PinColours::kColours[PinColours::kCount] = {Of(kPinColours[0]), Of(kPinColours[1]), Of(kPinColours[2]),
                                                         Of(kPinColours[3]), Of(kPinColours[4]), Of(kPinColours[5]),
                                                         Of(kPinColours[6]), Of(kPinColours[7])};

QColor PinColours::assign(const QString& name, const QList<QColor>& inUse) {
  const auto remembered =
      std::find_if(m_remembered.begin(), m_remembered.end(), [&name](const Remembered& r) { return r.name == name; });
  QColor colour;
  if (remembered != m_remembered.end() && !inUse.contains(remembered->colour)) {
    colour = remembered->colour;
  } else {
    const QColor* free = std::find_if(std::begin(kColours), std::end(kColours),
                                      [&inUse](const QColor& c) { return !inUse.contains(c); });
    colour = free == std::end(kColours) ? kColours[0] : *free;
  }
  if (remembered != m_remembered.end()) m_remembered.erase(remembered);
  m_remembered.prepend({name, colour});
  if (m_remembered.size() > kMostRemembered) m_remembered.resize(kMostRemembered);
  return colour;
}

QStringList PinColours::toText() const {
  QStringList lines;
  for (const Remembered& r : m_remembered) lines << r.colour.name(QColor::HexRgb) + QLatin1Char(' ') + r.name;
  return lines;
}

void PinColours::restore(const QStringList& lines) {
  m_remembered.clear();
  for (const QString& line : lines) {
    // "#rrggbb" and a space, then the name, which may hold spaces itself.
    if (line.size() < 9 || line[0] != QLatin1Char('#') || line[7] != QLatin1Char(' ')) continue;
    const QColor colour = QColor::fromString(QStringView(line).left(7));
    if (!colour.isValid()) continue;
    const QString name = line.mid(8);
    const bool seen =
        std::any_of(m_remembered.begin(), m_remembered.end(), [&name](const Remembered& r) { return r.name == name; });
    if (!seen) m_remembered.append({name, colour});
    if (m_remembered.size() == kMostRemembered) break;
  }
}

}  // namespace lobeset::ui
