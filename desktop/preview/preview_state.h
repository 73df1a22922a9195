#pragma once
// What the preview shows and where the user is in it: the previewed sweep,
// the frequency window and the unit it is read in, the cursor, the markers
// and the pinned sweeps. The plots, the tables and the readouts observe it;
// mouse and keys change it through its functions. Qt-free rules stay where
// they are (the preview model, the readout texts); this holds the choices.

#include <QColor>
#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/preview/frequency_unit.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/sweep_summary.h"
#include "desktop/preview/value_axes.h"
#include "preview/preview_view.h"

namespace lobeset {
struct SweepPreview;
}

namespace lobeset::ui {

class BandPlanChoice;
class MarkerModel;
class PinModel;
struct LoadedPreview;

class PreviewState : public QObject {
  Q_OBJECT

 public:
  explicit PreviewState(QObject* parent = nullptr);
  ~PreviewState() override;

  // The sweep previewed: nothing (while one is read, or none is asked for),
  // a failed read, or a sweep. The markers keep their frequencies, each on
  // the nearest point of a sweep with points (MarkerModel::setSweep); such
  // a sweep gets the whole window, its unit, and the cursor on its minimum
  // SWR, where people look first.
  void setShown(std::shared_ptr<const LoadedPreview> shown);
  [[nodiscard]] const std::shared_ptr<const LoadedPreview>& shown() const { return m_shown; }
  [[nodiscard]] const SweepPreview* sweep() const;  // null unless an archive was read

  // The point the cursor is on (sweep order); dropped when out of range.
  void setCursor(std::optional<std::size_t> index);
  [[nodiscard]] std::optional<std::size_t> cursor() const { return m_cursor; }

  // The frequencies shown, the same on every frequency plot: never wider
  // than the previewed and pinned sweeps together, never narrower than a
  // millionth of that (or 1 Hz), never beyond their ends. Only while a
  // sweep with points is shown.
  void zoomAround(double mhz, double notches);  // notches > 0 zoom in, the pointer's frequency staying
  void zoomTo(double fromMHz, double toMHz);
  void panBy(double mhz);
  void resetZoom();
  [[nodiscard]] AxisRange window() const { return m_window; }
  [[nodiscard]] bool isZoomed() const;  // showing less than the whole
  // The unit frequencies are read in, chosen from the window.
  [[nodiscard]] FrequencyUnit unit() const { return m_unit; }

  [[nodiscard]] MarkerModel* markers() const { return m_markers; }
  // A marker on the point nearest `mhz`: its number, or nothing (see MarkerModel::place).
  std::optional<int> placeMarkerAt(double mhz);

  [[nodiscard]] PinModel* pins() const { return m_pins; }
  // Pins the previewed sweep; false when nothing is shown, it is pinned
  // already, or no more can be. Pinning and unpinning show the whole window.
  bool pinShown();
  [[nodiscard]] bool canPinShown() const;
  [[nodiscard]] bool isShownPinned() const;

  // The band plan sweeps are measured against; the plots shade its bands.
  [[nodiscard]] BandPlanChoice* bandPlan() const { return m_bandPlan; }

  // A sweep the plots draw, named by its archive's file name.
  struct DrawnSweep {
    std::shared_ptr<const LoadedPreview> sweep;
    QString name;
    QColor pinColour;  // invalid for the previewed sweep while it is not pinned
  };
  // Every drawn sweep in the order the legends and tables list them: the
  // pinned ones, then the previewed one when it was read and is not pinned.
  [[nodiscard]] std::vector<DrawnSweep> drawnSweeps() const;

  // Every drawn sweep (drawnSweeps), its bands at the chosen SWR limit.
  [[nodiscard]] std::vector<SweepSummary> summaries() const;

  // How the value axes are drawn and where a usable band ends. An axis is
  // fitted to what is visible until it is locked to limits (a drawable
  // range, value_axes.h; others are ignored). The SWR limit is kept between
  // kLowestSwrLimit and kHighestSwrLimit. Each change that changes
  // something emits plotChoicesChanged.
  [[nodiscard]] const PlotChoices& plotChoices() const { return m_choices; }
  void lockAxis(ValueAxis axis, AxisRange limits);
  void fitAxis(ValueAxis axis);
  void setSwrLogarithmic(bool logarithmic);
  void setSwrLimit(double limit);
  void setImpedanceView(ImpedanceView view);

  // How every sweep is shown (preview_view.h): at either end of a feed
  // line, against a reference impedance. The previewed and the pinned
  // sweeps are handed on as it shows them; the cursor, markers and window
  // stay. Each change emits viewChanged.
  void setView(const PreviewView& view);
  [[nodiscard]] const PreviewView& view() const { return m_view; }

 signals:
  void shownChanged();
  // Whenever the window is set, even to the one shown: the plots ask again
  // for the points inside it.
  void windowChanged();
  void unitChanged();
  void cursorChanged();
  // Pinned or unpinned; the window is reset just after.
  void pinsChanged();
  void plotChoicesChanged();
  // The previewed and pinned sweeps are the same ones seen another way.
  void viewChanged();

 private:
  void setWindow(const AxisRange& asked);
  [[nodiscard]] AxisRange wholeWindow() const;
  [[nodiscard]] double clampedSpan(double span) const;
  void setUnit(const FrequencyUnit& unit);

  std::shared_ptr<const LoadedPreview> m_shown;
  std::optional<std::size_t> m_cursor;
  AxisRange m_window;
  FrequencyUnit m_unit;
  MarkerModel* m_markers;
  PinModel* m_pins;
  BandPlanChoice* m_bandPlan;
  PlotChoices m_choices;
  PreviewView m_view = DefaultPreviewView();
};

}  // namespace lobeset::ui
