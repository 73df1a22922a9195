#pragma once
// The preview area: one archive's sweep as SWR and return loss, R and X, and
// a Smith chart, with the minimum-SWR point and the bands at the chosen SWR
// limit read out.
// A failed read shows its message here instead of the plots. The widget
// lays the parts out and wires them: a PreviewState holds what is shown and
// where the user is in it, the plots and tables observe it, and a
// PreviewExporter saves and copies.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "desktop/form/prompts.h"
#include "desktop/preview/frequency_unit.h"
#include "desktop/preview/pin_colours.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_curves.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace lobeset {
struct SweepPreview;
}

namespace lobeset::ui {

class MarkerTableView;
class PinControls;
class PreviewExporter;
class PreviewLoader;
class PreviewPlots;
class PreviewState;
struct LoadedPreview;

class SweepPreviewWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SweepPreviewWidget(QWidget* parent = nullptr);
  ~SweepPreviewWidget() override;

  // Shows the archive at `path` (file-system bytes, as the form builds it for
  // a conversion) once it has been read on a worker thread; a Touchstone
  // file (.s1p, .s2p) is read as one, with neither kind nor values.
  // `kindIfUnnamed` is the kind a conversion started now would use; it and
  // `values` are copied, and nothing process-wide is changed.
  void showArchive(const std::string& path, InstrumentKind kindIfUnnamed, const CalibrationValues& values);

  // Back to the hint; a preview still being read is dropped.
  void clearPreview();

  // Where Save as asks for a file name and an image size, and warns.
  void setPrompts(Prompts prompts);

  // The plots and texts as a PNG image of `size` pixels (the widget's own
  // size when empty), as SVG, and the previewed sweep as CSV. Each file is
  // replaced whole or not at all; false when it cannot be written.
  [[nodiscard]] bool saveImage(const QString& path, QSize size = {});
  [[nodiscard]] bool saveSvg(const QString& path);
  [[nodiscard]] bool saveCsv(const QString& path);

  // What is shown, for the window's tests and the status line.
  [[nodiscard]] const SweepPreview* preview() const;  // null unless an archive was read
  [[nodiscard]] QString analyzerText() const;
  [[nodiscard]] QString readoutText() const;
  [[nodiscard]] QString messageText() const;  // the hint or the failure, when no plots are shown
  [[nodiscard]] bool isShowingPlots() const;

  // The point the cursor is on (sweep order), and its readout; the cursor
  // follows the pointer over any plot and steps with the arrow keys.
  [[nodiscard]] std::optional<std::size_t> cursorIndex() const;
  [[nodiscard]] QString cursorText() const;
  void setCursorIndex(std::optional<std::size_t> index);

  // Zoom on the frequency axis, the same on both frequency plots: the wheel
  // zooms around the pointer, a box dragged over a plot zooms to it, a drag
  // with the middle button or Shift (or Ctrl+Left/Right) pans, a double
  // click or Escape shows the whole sweep. The Smith chart emphasises the
  // part of the trace in the window.
  void zoomAround(double mhz, double notches);
  void zoomTo(double fromMHz, double toMHz);
  void panBy(double mhz);
  void resetZoom();
  [[nodiscard]] AxisRange frequencyWindow() const;
  // The unit frequencies are read in, chosen from the window.
  [[nodiscard]] FrequencyUnit frequencyUnit() const;

  // Numbered markers: with the marker tool on a click on a frequency plot
  // places one on the nearest point (Ctrl+click always does), M on the
  // cursor's point, and the marker controls at a typed frequency or where
  // a search finds them (up to MarkerModel::kMostMarkers). Each has its
  // readout in the table under the plots until removed, and keeps its
  // frequency when another archive is previewed.
  std::optional<int> placeMarkerAt(double mhz);

  // Modest, so that a window fitted to the form beside it keeps the form's
  // height; the plots take whatever room the window gives them.
  [[nodiscard]] QSize sizeHint() const override { return {480, 300}; }

  // Pinned sweeps stay drawn in their own colours on every plot while
  // others are previewed, each with the kind and calibration it was
  // computed with. "Pin" and the key P pin the previewed sweep.
  static constexpr std::size_t kMostPinned = PinModel::kMostPinned;
  bool pinCurrent();  // false: nothing shown, already pinned, or full
  void unpin(std::size_t index);
  void unpinAll();
  [[nodiscard]] QStringList pinnedNames() const;  // in pinning order
  // The colour each name was pinned in, kept by the window between runs.
  [[nodiscard]] PinColours& pinColours();

  // Every drawn sweep (the pinned ones, then the previewed one), one
  // tab-separated row each under a header: what Ctrl+C copies.
  [[nodiscard]] QString summaryText() const;

  // What is shown and where the user is in it, for parts added beside the
  // plots: they observe it as the plots and tables do.
  [[nodiscard]] PreviewState* state() const { return m_state; }

 signals:
  // A requested archive is now shown, as plots or as its failure.
  void previewShown();
  // Before it, for a long sweep: a first picture drawn from some of its
  // points, while the rest are read (the cursor, markers and zoom wait).
  void draftShown();
  // Zoomed into a long sweep whose preview holds its envelope, the points
  // inside the window have been read again and are drawn.
  void windowRead();

 private:
  void createControls();
  void showResult(std::shared_ptr<const LoadedPreview> result);
  void showDraft(const std::shared_ptr<const LoadedPreview>& draft);
  void showMessage(const QString& text);
  void showCursorText();
  void showAnalyzerText();
  void showSummary();
  void showReadouts();

  PreviewState* m_state = nullptr;
  PreviewLoader* m_loader = nullptr;
  PreviewExporter* m_exporter = nullptr;
  PinControls* m_pinControls = nullptr;

  QWidget* m_picture = nullptr;  // what Save as PNG captures
  QLabel* m_title = nullptr;
  QLabel* m_analyzer = nullptr;
  QLabel* m_readout = nullptr;
  QLabel* m_cursorReadout = nullptr;
  QLabel* m_summary = nullptr;
  QLabel* m_message = nullptr;
  QStackedWidget* m_pages = nullptr;
  PreviewPlots* m_plots = nullptr;
  MarkerTableView* m_markerTable = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_saveSvg = nullptr;
  QPushButton* m_saveCsv = nullptr;
};

}  // namespace lobeset::ui
