/*
 * Turns a loaded sweep into the sentences shown with its plots: the analyzer, the lowest SWR, the
 * bands of low SWR and the count of undefined points. The functions keep no state and only read
 * the preview. Frequencies are printed in MHz with a number of decimals taken from the width of
 * the sweep, so that the sentences about one sweep agree in precision.
 */
#include "preview_readout.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace lobeset::ui {
namespace {

constexpr int kBandsListed = 4;

QString Frequency(double mhz, int decimals) { return QString::number(mhz, 'f', decimals); }

// A value in kHz needs three decimals fewer than in MHz: at 4 decimals, a band from 14.0000 to
// 14.3500 MHz gives "350.0 kHz".
QString Width(const SwrBand& band, int decimals) {
  const double khz = (band.highMHz - band.lowMHz) * 1000;
  return QStringLiteral("%1 kHz").arg(QString::number(khz, 'f', std::max(decimals - 3, 0)));
}

QString BandRange(const SwrBand& band, int decimals) {
  if (band.lowMHz == band.highMHz) return QStringLiteral("at %1 MHz only").arg(Frequency(band.lowMHz, decimals));
  return QStringLiteral("%1–%2 MHz (%3)")
      .arg(Frequency(band.lowMHz, decimals), Frequency(band.highMHz, decimals), Width(band, decimals));
}

QString Ratio(double swr) { return QString::number(swr, 'f', swr < 100 ? 2 : 0); }

}  // namespace

// Decimals fine enough for a thousandth of the span, kept within 3 to 6. A span of 0.5 MHz gives a
// resolution of 0.0005, whose negated logarithm of about 3.3 rounds up to 4; a span of 30 MHz
// gives 2, raised to 3.
int FrequencyDecimals(const SweepPreview& preview) {
  double low = INFINITY, high = -INFINITY;
  for (const PreviewPoint& p : preview.points) {
    low = std::min(low, p.frequencyMHz);
    high = std::max(high, p.frequencyMHz);
  }
  // Catches an empty sweep, a single point and equal frequencies, which leave no span to take a
  // logarithm of.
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

QString MinimumSwrText(const SweepPreview& preview) {
  if (!preview.minimumSwrIndex) return QStringLiteral("No point has a finite SWR");
  const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
  return QStringLiteral("Minimum SWR %1 at %2 MHz (return loss %3 dB)")
      .arg(Ratio(best.swr), Frequency(best.frequencyMHz, FrequencyDecimals(preview)),
           QString::number(best.returnLossDb, 'f', 1));
}

QString SwrBandText(const SweepPreview& preview) {
  const auto& bands = preview.swrBands;
  if (bands.empty()) return QStringLiteral("SWR stays above 2");
  const int decimals = FrequencyDecimals(preview);
  if (bands.size() == 1) {
    const SwrBand& band = bands.front();
    if (band.lowMHz == band.highMHz) return QStringLiteral("SWR ≤ 2 %1").arg(BandRange(band, decimals));
    return QStringLiteral("SWR ≤ 2 from %1 to %2 MHz (%3)")
        .arg(Frequency(band.lowMHz, decimals), Frequency(band.highMHz, decimals), Width(band, decimals));
  }
  QStringList listed;
  for (std::size_t i = 0; i < bands.size() && i < kBandsListed; ++i) listed << BandRange(bands[i], decimals);
  QString text = QStringLiteral("SWR ≤ 2 in %1 bands: %2").arg(bands.size()).arg(listed.join(QStringLiteral("; ")));
  // With six bands, four are listed and the text ends in "; and 2 more".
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
