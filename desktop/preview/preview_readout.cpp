#include "preview_readout.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace lobeset::ui {
namespace {

constexpr int kBandsListed = 4;

QString InUnit(double mhz, int decimals, const FrequencyUnit& unit) {
  return QString::number(unit.fromMHz(mhz), 'f', DecimalsIn(unit, decimals));
}

QString Width(const SwrBand& band, int decimals) {
  const double khz = (band.highMHz - band.lowMHz) * 1000;
  return QStringLiteral("%1 kHz").arg(QString::number(khz, 'f', std::max(decimals - 3, 0)));
}

QString BandRange(const SwrBand& band, int decimals, const FrequencyUnit& unit) {
  if (band.lowMHz == band.highMHz)
    return QStringLiteral("at %1 only").arg(FrequencyText(band.lowMHz, decimals, unit));
  return QStringLiteral("%1–%2 %3 (%4)")
      .arg(InUnit(band.lowMHz, decimals, unit), InUnit(band.highMHz, decimals, unit), unit.text(),
           Width(band, decimals));
}

QString Ratio(double swr) { return QString::number(swr, 'f', swr < 100 ? 2 : 0); }

QString Number(double value, int significant) {
  if (std::isnan(value)) return QStringLiteral("–");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("∞") : QStringLiteral("−∞");
  return QString::number(value, 'g', significant);
}

// Resistance and reactance to the hundredth of an ohm: finer digits are
// below what any analyzer resolves.
constexpr double kOhmResolution = 0.005;

QString Ohms(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e6) return Number(value, 6);
  return QString::number(std::fabs(value) < kOhmResolution ? 0.0 : value, 'f', 2);
}

// A value in the unit of `units` (ascending powers of a thousand) that keeps
// it between 1 and 1000.
QString Scaled(double value, double baseScale, std::initializer_list<const char*> units) {
  double scale = baseScale;
  const char* unit = *units.begin();
  for (const char* candidate : units) {
    unit = candidate;
    if (std::fabs(value) / scale < 1000) break;
    scale *= 1000;
  }
  return QStringLiteral("%1 %2").arg(Number(value / scale, 3), QString::fromUtf8(unit));
}

// The series element that has reactance x at f: L = X / (2 pi f) or
// C = 1 / (2 pi f |X|).
QString SeriesElement(double frequencyMHz, double x) {
  const double omega = 2 * M_PI * frequencyMHz * 1e6;
  if (!std::isfinite(x) || !(omega > 0)) return QStringLiteral("L/C –");
  if (std::fabs(x) < kOhmResolution) return QStringLiteral("resistive");
  if (x > 0) return QStringLiteral("L ") + Scaled(x / omega, 1e-12, {"pH", "nH", "µH", "mH", "H"});
  return QStringLiteral("C ") + Scaled(1 / (omega * -x), 1e-15, {"fF", "pF", "nF", "µF", "mF", "F"});
}

}  // namespace

PointReadout ReadPoint(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit) {
  const PreviewPoint& p = preview.points.at(index);
  const bool capacitive = p.X <= -kOhmResolution;
  const QString sign = capacitive ? QStringLiteral("−") : QStringLiteral("+");
  const double q = p.R > 0 ? (std::fabs(p.X) < kOhmResolution ? 0.0 : std::fabs(p.X) / p.R) : NAN;
  PointReadout readout;
  readout.frequency = FrequencyText(p.frequencyMHz, decimals, unit);
  readout.swr = std::isfinite(p.swr) ? Ratio(p.swr) : Number(p.swr, 3);
  readout.returnLoss =
      (std::isfinite(p.returnLossDb) ? QString::number(p.returnLossDb, 'f', 1) : Number(p.returnLossDb, 3)) +
      QStringLiteral(" dB");
  readout.impedance = QStringLiteral("%1 %2 j%3 Ohm").arg(Ohms(p.R), sign, Ohms(std::fabs(p.X)));
  readout.magnitude = QStringLiteral("%1 Ohm").arg(Ohms(std::hypot(p.R, p.X)));
  readout.element = SeriesElement(p.frequencyMHz, p.X);
  readout.q = Number(q, 3);
  return readout;
}

QString CursorText(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit) {
  const PointReadout r = ReadPoint(preview, index, decimals, unit);
  return QStringLiteral("%1 · SWR %2 · RL %3 · Z %4 · |Z| %5 · %6 · Q %7")
      .arg(r.frequency, r.swr, r.returnLoss, r.impedance, r.magnitude, r.element, r.q);
}

int FrequencyDecimals(const SweepPreview& preview) {
  double low = INFINITY, high = -INFINITY;
  for (const PreviewPoint& p : preview.points) {
    low = std::min(low, p.frequencyMHz);
    high = std::max(high, p.frequencyMHz);
  }
  if (!(high > low)) return 6;
  const double resolution = (high - low) / 1000;
  // The tolerance keeps a span of exactly 10 kHz at 5 decimals despite rounding.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(resolution) - 1e-9)), 3, 6);
}

QString AnalyzerText(const SweepPreview& preview) {
  const QString name = QString::fromUtf8(DisplayName(preview.kind).data(),
                                         static_cast<qsizetype>(DisplayName(preview.kind).size()));
  if (preview.kindNamedByArchive) return name;
  return QStringLiteral("analyzer not named in the archive; shown as %1").arg(name);
}

QString MinimumSwrText(const SweepPreview& preview, const FrequencyUnit& unit) {
  if (!preview.minimumSwrIndex) return QStringLiteral("No point has a finite SWR");
  const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
  return QStringLiteral("Minimum SWR %1 at %2 (return loss %3 dB)")
      .arg(Ratio(best.swr), FrequencyText(best.frequencyMHz, FrequencyDecimals(preview), unit),
           QString::number(best.returnLossDb, 'f', 1));
}

QString SwrBandText(const SweepPreview& preview, const FrequencyUnit& unit) {
  const auto& bands = preview.swrBands;
  if (bands.empty()) return QStringLiteral("SWR stays above 2");
  const int decimals = FrequencyDecimals(preview);
  if (bands.size() == 1) {
    const SwrBand& band = bands.front();
    if (band.lowMHz == band.highMHz) return QStringLiteral("SWR ≤ 2 %1").arg(BandRange(band, decimals, unit));
    return QStringLiteral("SWR ≤ 2 from %1 to %2 %3 (%4)")
        .arg(InUnit(band.lowMHz, decimals, unit), InUnit(band.highMHz, decimals, unit), unit.text(),
             Width(band, decimals));
  }
  QStringList listed;
  for (std::size_t i = 0; i < bands.size() && i < kBandsListed; ++i) listed << BandRange(bands[i], decimals, unit);
  QString text = QStringLiteral("SWR ≤ 2 in %1 bands: %2").arg(bands.size()).arg(listed.join(QStringLiteral("; ")));
  if (bands.size() > kBandsListed) text += QStringLiteral("; and %1 more").arg(bands.size() - kBandsListed);
  return text;
}

QString UndefinedPointsText(const SweepPreview& preview) {
  if (preview.undefinedPoints == 0) return {};
  if (preview.undefinedPoints == 1)
    return QStringLiteral("1 point has no defined S11 (written as 0 in the Touchstone file)");
  return QStringLiteral("%1 points have no defined S11 (written as 0 in the Touchstone file)")
      .arg(preview.undefinedPoints);
}

}  // namespace lobeset::ui
