/*
 * Shows one archive's sweep as three linked plots with text around them, or a message in their
 * place. A request clears what was shown and starts the loader; its result is kept in m_shown,
 * which the readouts, cursor, zoom and image export read from. Pointer moves on a plot and arrow
 * keys all end in setCursorIndex, which updates the three plots and the cursor text together.
 * Zooming sets the same frequency window on both frequency plots.
 */
#include "sweep_preview_widget.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/preview/preview_loader.h"
#include "ui/preview/preview_readout.h"
#include "ui/preview/smith_chart_widget.h"
#include "ui/preview/sweep_charts.h"
#include "ui/prompts.h"

namespace lobeset::ui {
namespace {

QLabel* NewLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Paths are kept as the file system's own bytes, so they are decoded with its encoding.
QString DisplayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
QString FileName(const std::string& path) { return QFileInfo(DisplayPath(path)).fileName(); }

}  // namespace

SweepPreviewWidget::SweepPreviewWidget(QWidget* parent) : QWidget(parent), m_loader(new PreviewLoader(this)) {
  setObjectName(QStringLiteral("SweepPreview"));
  // The controls must exist before clearPreview, which writes to the labels, pages and plots.
  createControls();
  connect(m_loader, &PreviewLoader::loaded, this, &SweepPreviewWidget::showResult);
  clearPreview();
}

SweepPreviewWidget::~SweepPreviewWidget() = default;

void SweepPreviewWidget::createControls() {
  // Everything that belongs in a saved image sits inside m_picture; the save button is placed
  // outside it and so never appears in the PNG.
  m_picture = new QWidget(this);
  m_picture->setAutoFillBackground(true);
  m_title = NewLabel("PreviewTitle", m_picture);
  QFont bold = m_title->font();
  bold.setBold(true);
  m_title->setFont(bold);
  m_analyzer = NewLabel("PreviewAnalyzer", m_picture);
  m_readout = NewLabel("PreviewReadout", m_picture);
  m_cursorReadout = NewLabel("PreviewCursor", m_picture);

  m_message = NewLabel("PreviewMessage", m_picture);
  m_message->setAlignment(Qt::AlignCenter);
  m_pages = new QStackedWidget(m_picture);
  m_pages->addWidget(m_message);
  m_plotsPage = createPlotsPage();
  m_pages->addWidget(m_plotsPage);

  auto* pictureLayout = new QVBoxLayout(m_picture);
  pictureLayout->addWidget(m_title);
  pictureLayout->addWidget(m_analyzer);
  pictureLayout->addWidget(m_pages, 1);
  pictureLayout->addWidget(m_cursorReadout);
  pictureLayout->addWidget(m_readout);

  m_save = new QPushButton(tr("Save as PNG..."), this);
  m_save->setObjectName(QStringLiteral("PreviewSave"));
  // Keeps Enter from pressing this button when the widget sits in a dialog.
  m_save->setAutoDefault(false);
  connect(m_save, &QPushButton::clicked, this, &SweepPreviewWidget::onSaveImage);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_save);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_picture, 1);
  layout->addLayout(buttons);
}

QWidget* SweepPreviewWidget::createPlotsPage() {
  // Created without a parent, as adding it to the stacked widget gives it one.
  auto* page = new QWidget;
  m_swrChart = new SwrChartView(page);
  m_impedanceChart = new ImpedanceChartView(page);
  m_smithChart = new SmithChartWidget(page);
  m_swrChart->setMinimumSize(240, 110);
  m_impedanceChart->setMinimumSize(160, 110);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(m_swrChart, 0, 0, 1, 2);
  grid->addWidget(m_impedanceChart, 1, 0);
  grid->addWidget(m_smithChart, 1, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(1, 1);

  // One cursor for all plots.
  const auto atFrequency = [this](double mhz) {
    // The pointer's frequency rarely matches a point exactly, so the cursor snaps to the nearest
    // one.
    if (m_shown) setCursorIndex(m_shown->order.nearest(m_shown->preview.points, mhz));
  };
  connect(m_swrChart, &CursorChartView::pointerAt, this, atFrequency);
  connect(m_impedanceChart, &CursorChartView::pointerAt, this, atFrequency);
  for (CursorChartView* chart : {static_cast<CursorChartView*>(m_swrChart), static_cast<CursorChartView*>(m_impedanceChart)}) {
    connect(chart, &CursorChartView::zoomAt, this, &SweepPreviewWidget::zoomAround);
    connect(chart, &CursorChartView::zoomReset, this, &SweepPreviewWidget::resetZoom);
  }
  connect(m_smithChart, &SmithChartWidget::pointerAt, this, [this](QPointF gamma) {
    if (m_shown) setCursorIndex(NearestReflection(m_shown->preview.points, gamma));
  });
  // The key events go to whichever plot has the focus, so the filter is installed on each of them.
  for (QWidget* plot : {static_cast<QWidget*>(m_swrChart), static_cast<QWidget*>(m_impedanceChart),
                        static_cast<QWidget*>(m_smithChart)})
    plot->installEventFilter(this);
  return page;
}

void SweepPreviewWidget::showArchive(const std::string& path, InstrumentKind kindIfUnnamed,
                                     const CalibrationValues& values) {
  // The plots of the sweep before are no longer what the title names.
  m_shown.reset();
  m_title->setText(FileName(path));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Reading %1…").arg(FileName(path)));
  // The message stays until the loader reports back; a second call before then supersedes the
  // first request.
  m_loader->request(path, kindIfUnnamed, values);
}

void SweepPreviewWidget::clearPreview() {
  // Cancelling comes first, so that a load still running cannot later replace the empty preview.
  m_loader->cancel();
  m_shown.reset();
  m_title->setText(tr("Preview"));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Select one archive in the list to see its sweep."));
}

// The one place that moves the cursor. An index past the last point, or any index without a loaded
// sweep, counts as no cursor, so callers need not check.
void SweepPreviewWidget::setCursorIndex(std::optional<std::size_t> index) {
  const SweepPreview* shown = preview();
  if (!shown || (index && *index >= shown->points.size())) index.reset();
  m_cursor = index;
  if (!index) {
    m_cursorReadout->clear();
    m_swrChart->setCursorFrequency(std::nullopt);
    m_impedanceChart->setCursorFrequency(std::nullopt);
    m_smithChart->setCursorPoint(std::nullopt);
    return;
  }
  const PreviewPoint& point = shown->points[*index];
  m_cursorReadout->setText(CursorText(*shown, *index));
  m_swrChart->setCursorFrequency(point.frequencyMHz);
  m_impedanceChart->setCursorFrequency(point.frequencyMHz);
  // A point without a defined S11 has no place on the Smith chart, but its frequency is still
  // marked on the other two plots.
  m_smithChart->setCursorPoint(std::isfinite(point.s11Re) ? std::optional(QPointF(point.s11Re, point.s11Im))
                                                          : std::nullopt);
}

void SweepPreviewWidget::zoomAround(double mhz, double notches) {
  if (!preview()) return;
  const AxisRange whole = m_shown->curves.frequencyMHz;
  // Reading one plot is enough, as zooming sets the same window on both.
  const AxisRange now = m_swrChart->frequencyWindow();
  // Each notch shows 80 % of the span, the frequency under the pointer
  // staying where it is; never wider than the sweep, never narrower than
  // a millionth of it (or 1 Hz).
  const double factor = std::pow(0.8, notches);
  const double smallest = std::max((whole.high - whole.low) * 1e-6, 1e-6);
  const double span = std::clamp((now.high - now.low) * factor, smallest, whole.high - whole.low);
  // The share of the window left of the pointer. With 1 to 31 MHz shown, the pointer at 11 and one
  // notch up, the span goes from 30 to 24 and the share is 1/3, so the new window is 11 - 8 = 3 to
  // 27 MHz. A window of no width has no share and uses the middle.
  const double share = now.high > now.low ? (mhz - now.low) / (now.high - now.low) : 0.5;
  double low = mhz - share * span;
  // Near an end of the sweep the window is pushed back inside, and there the frequency under the
  // pointer does move.
  low = std::clamp(low, whole.low, whole.high - span);
  const AxisRange window{low, low + span};
  m_swrChart->setFrequencyWindow(window);
  m_impedanceChart->setFrequencyWindow(window);
}

void SweepPreviewWidget::resetZoom() {
  if (!preview()) return;
  m_swrChart->setFrequencyWindow(m_shown->curves.frequencyMHz);
  m_impedanceChart->setFrequencyWindow(m_shown->curves.frequencyMHz);
}

QString SweepPreviewWidget::cursorText() const { return m_cursorReadout->text(); }

bool SweepPreviewWidget::eventFilter(QObject* watched, QEvent* event) {
  // Left and Right step the cursor point by point, in sweep order.
  if (event->type() == QEvent::KeyPress && preview()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      resetZoom();
      return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      const std::size_t last = preview()->points.size() - 1;
      // Without a cursor, Left starts at the last point and Right at the first. After that each
      // press moves one point and stops at the ends without wrapping: of 101 points, Right at
      // index 100 stays there.
      std::size_t next = m_cursor.value_or(key == Qt::Key_Left ? last : 0);
      if (m_cursor) next = key == Qt::Key_Left ? (next > 0 ? next - 1 : 0) : std::min(next + 1, last);
      setCursorIndex(next);
      // Returning true consumes the key, so the plot does not also act on it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Also ends what depends on visible plots: saving is disabled and the cursor removed from all of
// them.
void SweepPreviewWidget::showMessage(const QString& text) {
  m_message->setText(text);
  m_pages->setCurrentWidget(m_message);
  m_save->setEnabled(false);
  setCursorIndex(std::nullopt);
}

void SweepPreviewWidget::showResult(std::shared_ptr<const LoadedPreview> result) {
  // Stored before anything else, since preview() and setCursorIndex read it. A failed result is
  // kept as well, but preview() then returns null and the cursor and zoom do nothing.
  m_shown = std::move(result);
  m_title->setText(FileName(m_shown->path));
  if (!m_shown->status.ok()) {
    m_analyzer->clear();
    m_readout->clear();
    showMessage(QString::fromUtf8(Message(m_shown->status)));
    // previewShown is emitted on each way out of this method, for errors and empty sweeps too, so
    // a listener can wait for it whatever the result.
    emit previewShown();
    return;
  }

  const SweepPreview& preview = m_shown->preview;
  const QString points = preview.points.size() == 1 ? tr("1 point") : tr("%1 points").arg(preview.points.size());
  m_analyzer->setText(tr("%1 · %2 · Z0 %3 Ohm")
                          .arg(AnalyzerText(preview), points, QString::number(preview.referenceOhms, 'g', 6)));
  if (preview.points.empty()) {
    m_readout->clear();
    showMessage(tr("The archive holds no points."));
    emit previewShown();
    return;
  }

  QStringList readout{MinimumSwrText(preview), SwrBandText(preview)};
  if (const QString undefined = UndefinedPointsText(preview); !undefined.isEmpty()) readout << undefined;
  m_readout->setText(readout.join(QLatin1Char('\n')));

  const PreviewCurves& curves = m_shown->curves;
  // The plots are filled before their page is brought forward, so the previous sweep does not show
  // through.
  m_swrChart->showCurves(curves);
  m_impedanceChart->showCurves(curves);
  m_smithChart->setTrace(curves.reflection, curves.minimumReflection);
  m_pages->setCurrentWidget(m_plotsPage);
  m_save->setEnabled(true);
  // Without a finite SWR the index is empty, and this clears the cursor.
  setCursorIndex(preview.minimumSwrIndex);  // where people look first
  emit previewShown();
}

// Grabs the picture as it is on screen, with the current zoom, cursor and texts; false when the
// file could not be written.
bool SweepPreviewWidget::saveImage(const QString& path) { return m_picture->grab().save(path, "PNG"); }

void SweepPreviewWidget::onSaveImage() {
  if (!m_shown) return;
  const QFileInfo archive(DisplayPath(m_shown->path));
  // Suggests the archive's own folder and name. Only the last suffix is dropped: "a.b.lobeset"
  // becomes "a.b.png".
  const QString suggested = archive.dir().filePath(archive.completeBaseName() + QStringLiteral(".png"));
  const QString path = QFileDialog::getSaveFileName(window(), tr("Save Preview"), suggested,
                                                    tr("PNG images (*.png)"));
  // An empty path means the dialog was cancelled, which is no error.
  if (path.isEmpty()) return;
  if (!saveImage(path))
    QMessageBox::warning(window(), QString::fromLatin1(ui::kProgramTitle),
                         tr("The preview could not be saved as %1.").arg(path));
}

// Null while nothing is loaded and after a failed load. A sweep without points is not null, so
// callers must still check the point count.
const SweepPreview* SweepPreviewWidget::preview() const {
  return m_shown && m_shown->status.ok() ? &m_shown->preview : nullptr;
}

QString SweepPreviewWidget::analyzerText() const { return m_analyzer->text(); }
QString SweepPreviewWidget::readoutText() const { return m_readout->text(); }
QString SweepPreviewWidget::messageText() const { return isShowingPlots() ? QString() : m_message->text(); }
bool SweepPreviewWidget::isShowingPlots() const { return m_pages->currentWidget() == m_plotsPage; }

}  // namespace lobeset::ui
