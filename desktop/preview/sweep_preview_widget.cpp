#include "sweep_preview_widget.h"

#include <QClipboard>
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QGuiApplication>
#include <QShortcut>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/byte_source.h"
#include "preview/sweep_csv.h"
#include "desktop/preview/button_rows.h"
#include "desktop/preview/marker_table.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/window_reader.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_summary.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {
namespace {

QLabel* NewLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QString DisplayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
QString FileName(const std::string& path) { return QFileInfo(DisplayPath(path)).fileName(); }

// The picture's column: its wrapped texts take the lines their width needs
// when it is laid out, but a scroll area around it is told only its minimum.
// Told the height for its width, the area would add up every plot's
// preferred height and scroll plots that could have shrunk.
class PictureLayout : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  [[nodiscard]] bool hasHeightForWidth() const override { return false; }
};

QPixmap Swatch(const QColor& colour) {
  QPixmap swatch(12, 12);
  swatch.fill(colour);
  return swatch;
}

}  // namespace

SweepPreviewWidget::SweepPreviewWidget(QWidget* parent)
    : QWidget(parent), m_loader(new PreviewLoader(this)), m_prompts(DesktopPrompts()) {
  setObjectName(QStringLiteral("SweepPreview"));
  createControls();
  connect(m_loader, &PreviewLoader::loaded, this, &SweepPreviewWidget::showResult);
  connect(m_loader, &PreviewLoader::drafted, this, &SweepPreviewWidget::showDraft);
  m_windowReader = new WindowReader(this);
  connect(m_windowReader, &WindowReader::read, this, &SweepPreviewWidget::showReadWindow);
  clearPreview();
}

SweepPreviewWidget::~SweepPreviewWidget() = default;

void SweepPreviewWidget::createControls() {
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

  auto* pictureLayout = new PictureLayout(m_picture);
  pictureLayout->addWidget(m_title);
  pictureLayout->addWidget(m_analyzer);
  pictureLayout->addWidget(m_pages, 1);
  m_markerTable = new MarkerTable(m_picture);
  connect(m_markerTable, &MarkerTable::markersChanged, this, &SweepPreviewWidget::updateMarkers);
  pictureLayout->addWidget(m_markerTable);
  pictureLayout->addWidget(m_cursorReadout);
  pictureLayout->addWidget(m_readout);
  m_summary = NewLabel("PreviewSummary", m_picture);
  pictureLayout->addWidget(m_summary);

  m_save = new QPushButton(tr("Save as PNG..."), this);
  m_save->setObjectName(QStringLiteral("PreviewSave"));
  m_save->setAutoDefault(false);
  connect(m_save, &QPushButton::clicked, this, &SweepPreviewWidget::onSaveImage);
  m_saveSvg = new QPushButton(tr("Save as SVG..."), this);
  m_saveSvg->setObjectName(QStringLiteral("PreviewSaveSvg"));
  connect(m_saveSvg, &QPushButton::clicked, this, &SweepPreviewWidget::onSaveSvg);
  m_saveCsv = new QPushButton(tr("Save as CSV..."), this);
  m_saveCsv->setObjectName(QStringLiteral("PreviewSaveCsv"));
  m_saveCsv->setToolTip(tr("The sweep's points for a spreadsheet"));
  connect(m_saveCsv, &QPushButton::clicked, this, &SweepPreviewWidget::onSaveCsv);
  for (QPushButton* button : {m_saveSvg, m_saveCsv}) button->setAutoDefault(false);

  m_pin = new QPushButton(tr("Pin"), this);
  m_pin->setObjectName(QStringLiteral("PreviewPin"));
  m_pin->setToolTip(tr("Keep this sweep drawn while you preview others (P)"));
  m_pinnedList = new QComboBox(this);
  m_pinnedList->setObjectName(QStringLiteral("PinnedSweeps"));
  // Room for a short name: the list must not push the Save buttons away.
  m_pinnedList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_pinnedList->setMinimumContentsLength(10);
  m_unpin = new QPushButton(tr("Unpin"), this);
  m_unpin->setObjectName(QStringLiteral("PreviewUnpin"));
  m_unpin->setToolTip(tr("Stop drawing the pinned sweep chosen beside"));
  m_unpinAll = new QPushButton(tr("Unpin all"), this);
  m_unpinAll->setObjectName(QStringLiteral("PreviewUnpinAll"));
  for (QPushButton* button : {m_pin, m_unpin, m_unpinAll}) button->setAutoDefault(false);
  connect(m_pin, &QPushButton::clicked, this, &SweepPreviewWidget::pinCurrent);
  connect(m_unpin, &QPushButton::clicked, this, [this] {
    if (m_pinnedList->currentIndex() >= 0) unpin(static_cast<std::size_t>(m_pinnedList->currentIndex()));
  });
  connect(m_unpinAll, &QPushButton::clicked, this, &SweepPreviewWidget::unpinAll);
  auto* pinKey = new QShortcut(QKeySequence(Qt::Key_P), this);
  pinKey->setContext(Qt::WidgetWithChildrenShortcut);
  connect(pinKey, &QShortcut::activated, this, &SweepPreviewWidget::pinCurrent);
  auto* copyKey = new QShortcut(QKeySequence::Copy, this);
  copyKey->setContext(Qt::WidgetWithChildrenShortcut);
  connect(copyKey, &QShortcut::activated, this, &SweepPreviewWidget::copySummary);

  auto* buttons = new ButtonRows(this);
  QHBoxLayout* pinning = buttons->addGroup();
  pinning->addWidget(m_pin);
  pinning->addWidget(m_pinnedList, 1);
  pinning->addWidget(m_unpin);
  pinning->addWidget(m_unpinAll);
  pinning->addStretch(1);
  QHBoxLayout* saving = buttons->addGroup();
  saving->addStretch(1);
  saving->addWidget(m_save);
  saving->addWidget(m_saveSvg);
  saving->addWidget(m_saveCsv);

  // A window too small for the plots scrolls them, never the buttons.
  auto* pictureArea = new QScrollArea(this);
  pictureArea->setObjectName(QStringLiteral("PreviewPictureArea"));
  pictureArea->setWidgetResizable(true);
  pictureArea->setFrameShape(QFrame::NoFrame);
  pictureArea->setWidget(m_picture);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pictureArea, 1);
  layout->addWidget(buttons);
}

QWidget* SweepPreviewWidget::createPlotsPage() {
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
    if (m_shown) setCursorIndex(m_shown->order.nearest(m_shown->preview.points, mhz));
  };
  connect(m_swrChart, &CursorChartView::pointerAt, this, atFrequency);
  connect(m_impedanceChart, &CursorChartView::pointerAt, this, atFrequency);
  for (CursorChartView* chart : {static_cast<CursorChartView*>(m_swrChart), static_cast<CursorChartView*>(m_impedanceChart)}) {
    connect(chart, &CursorChartView::zoomAt, this, &SweepPreviewWidget::zoomAround);
    connect(chart, &CursorChartView::zoomTo, this, &SweepPreviewWidget::zoomTo);
    connect(chart, &CursorChartView::panBy, this, &SweepPreviewWidget::panBy);
    connect(chart, &CursorChartView::clickedAt, this, [this](double mhz) { m_markerOfLastClick = placeMarkerAt(mhz); });
    connect(chart, &CursorChartView::clickTakenBack, this, [this] {
      // The first click of a double click placed a marker it did not mean.
      if (m_markerOfLastClick) m_markerTable->remove(*std::exchange(m_markerOfLastClick, std::nullopt));
    });
    connect(chart, &CursorChartView::zoomReset, this, &SweepPreviewWidget::resetZoom);
  }
  connect(m_smithChart, &SmithChartWidget::pointerAt, this, [this](QPointF gamma) {
    if (m_shown) setCursorIndex(NearestReflection(m_shown->preview.points, gamma));
  });
  for (QWidget* plot : {static_cast<QWidget*>(m_swrChart), static_cast<QWidget*>(m_impedanceChart),
                        static_cast<QWidget*>(m_smithChart)})
    plot->installEventFilter(this);
  return page;
}

void SweepPreviewWidget::showArchive(const std::string& path, InstrumentKind kindIfUnnamed,
                                     const CalibrationValues& values) {
  // The plots of the sweep before are no longer what the title names.
  m_shown.reset();
  m_markerTable->setSweep(nullptr, m_unit, 6);
  m_title->setText(FileName(path));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Reading %1…").arg(FileName(path)));
  updateOverlays();
  m_loader->request(path, kindIfUnnamed, values);
}

void SweepPreviewWidget::clearPreview() {
  m_loader->cancel();
  m_shown.reset();
  m_markerTable->setSweep(nullptr, m_unit, 6);
  m_title->setText(tr("Preview"));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Select one archive in the list to see its sweep."));
  updateOverlays();
}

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
  m_cursorReadout->setText(CursorText(*shown, *index, m_shown->frequencyDecimals, m_unit));
  m_swrChart->setCursorFrequency(point.frequencyMHz);
  m_impedanceChart->setCursorFrequency(point.frequencyMHz);
  m_smithChart->setCursorPoint(std::isfinite(point.s11Re) ? std::optional(QPointF(point.s11Re, point.s11Im))
                                                          : std::nullopt);
}

void SweepPreviewWidget::updateReadouts() {
  const SweepPreview* shown = preview();
  if (!shown || shown->points.empty()) return;
  QStringList readout{MinimumSwrText(*shown, m_unit), SwrBandText(*shown, m_unit)};
  if (const QString undefined = UndefinedPointsText(*shown); !undefined.isEmpty()) readout << undefined;
  m_readout->setText(readout.join(QLatin1Char('\n')));
  m_markerTable->setSweep(shown, m_unit, m_shown->frequencyDecimals);
  const std::optional<std::size_t> cursor = m_cursor;
  m_cursor.reset();
  setCursorIndex(cursor);
}

std::optional<int> SweepPreviewWidget::placeMarkerAt(double mhz) {
  if (!preview()) return std::nullopt;
  const std::optional<std::size_t> index = m_shown->order.nearest(m_shown->preview.points, mhz);
  return index ? m_markerTable->place(*index) : std::nullopt;
}

void SweepPreviewWidget::updateMarkers() {
  QList<MarkedPoint> marked;
  QList<QPair<int, QPointF>> onSmith;
  if (const SweepPreview* shown = preview()) {
    for (const MarkerTable::Marker& marker : m_markerTable->markers()) {
      const PreviewPoint& p = shown->points[marker.index];
      marked.append({marker.number, p.frequencyMHz, p.swr, p.R, p.X});
      if (std::isfinite(p.s11Re) && std::isfinite(p.s11Im)) onSmith.append({marker.number, QPointF(p.s11Re, p.s11Im)});
    }
  }
  m_swrChart->setMarkers(marked);
  m_impedanceChart->setMarkers(marked);
  m_smithChart->setMarkers(onSmith);
}

QString SweepPreviewWidget::cursorText() const { return m_cursorReadout->text(); }

bool SweepPreviewWidget::eventFilter(QObject* watched, QEvent* event) {
  // Left and Right step the cursor point by point, in sweep order; M marks
  // the point it is on.
  if (event->type() == QEvent::KeyPress && preview()) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Escape) {
      resetZoom();
      return true;
    }
    if (key == Qt::Key_M && keyEvent->modifiers() == Qt::NoModifier && m_cursor) {
      m_markerTable->place(*m_cursor);
      return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && (keyEvent->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Left and Ctrl+Right pan by a quarter of the window.
      const double quarter = (m_window.high - m_window.low) / 4;
      panBy(key == Qt::Key_Left ? -quarter : quarter);
      return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      const std::size_t last = preview()->points.size() - 1;
      std::size_t next = m_cursor.value_or(key == Qt::Key_Left ? last : 0);
      if (m_cursor) next = key == Qt::Key_Left ? (next > 0 ? next - 1 : 0) : std::min(next + 1, last);
      setCursorIndex(next);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SweepPreviewWidget::showMessage(const QString& text) {
  m_message->setText(text);
  m_pages->setCurrentWidget(m_message);
  for (QPushButton* button : {m_save, m_saveSvg, m_saveCsv}) button->setEnabled(false);
  setCursorIndex(std::nullopt);
}

void SweepPreviewWidget::showResult(std::shared_ptr<const LoadedPreview> result) {
  m_shown = std::move(result);
  m_title->setText(FileName(m_shown->path));
  if (!m_shown->status.ok()) {
    m_analyzer->clear();
    m_readout->clear();
    showMessage(m_shown->failure);
    updateOverlays();
    emit previewShown();
    return;
  }

  const SweepPreview& preview = m_shown->preview;
  const std::uint64_t count = SweepPointCount(preview);
  const QString points = count == 1 ? tr("1 point") : tr("%1 points").arg(count);
  m_analyzer->setText(tr("%1 · %2 · Z0 %3 Ohm")
                          .arg(AnalyzerText(preview), points, QString::number(preview.referenceOhms, 'g', 6)));
  if (preview.points.empty()) {
    m_readout->clear();
    showMessage(tr("The archive holds no points."));
    updateOverlays();
    emit previewShown();
    return;
  }

  const PreviewCurves& curves = m_shown->curves;
  m_swrChart->showCurves(curves);
  m_impedanceChart->showCurves(curves);
  m_windowCurvesShown = false;
  m_smithChart->setTrace(curves.reflection, curves.minimumReflection);
  m_pages->setCurrentWidget(m_plotsPage);
  for (QPushButton* button : {m_save, m_saveSvg, m_saveCsv}) button->setEnabled(true);
  m_cursor = preview.minimumSwrIndex;  // where people look first
  updateOverlays();
  resetZoom();  // wide enough for the pinned sweeps too
  m_unit = FrequencyUnitFor(m_window);
  updateReadouts();
  emit previewShown();
}

// Only the curves: nothing is shown as read (m_shown stays empty), so the
// cursor, markers, zoom and Save wait for the whole sweep.
void SweepPreviewWidget::showDraft(const std::shared_ptr<const LoadedPreview>& draft) {
  if (m_shown || draft->preview.points.empty()) return;
  const PreviewCurves& curves = draft->curves;
  m_swrChart->showCurves(curves);
  m_impedanceChart->showCurves(curves);
  m_windowCurvesShown = false;
  m_smithChart->setTrace(curves.reflection, curves.minimumReflection);
  m_smithChart->setHighlight({}, std::nullopt);
  m_pages->setCurrentWidget(m_plotsPage);
  m_analyzer->setText(tr("Reading %1…").arg(FileName(draft->path)));
  emit draftShown();
}

static_assert(PinColours::kCount >= SweepPreviewWidget::kMostPinned, "a colour for every pinned sweep");

bool SweepPreviewWidget::pinCurrent() {
  if (!preview() || m_pinned.size() >= kMostPinned) return false;
  for (const PinnedSweep& pinned : m_pinned)
    if (pinned.sweep == m_shown) return false;
  // Unpinning frees a colour for the next; a name pinned before gets its colour back.
  QList<QColor> inUse;
  for (const PinnedSweep& pinned : m_pinned) inUse << pinned.colour;
  m_pinned.push_back({m_shown, m_pinColours.assign(FileName(m_shown->path), inUse)});
  updateOverlays();
  resetZoom();
  return true;
}

void SweepPreviewWidget::unpin(std::size_t index) {
  if (index >= m_pinned.size()) return;
  m_pinned.erase(m_pinned.begin() + static_cast<std::ptrdiff_t>(index));
  updateOverlays();
  resetZoom();
}

void SweepPreviewWidget::unpinAll() {
  m_pinned.clear();
  updateOverlays();
  resetZoom();
}

QStringList SweepPreviewWidget::pinnedNames() const {
  QStringList names;
  for (const PinnedSweep& pinned : m_pinned) names << FileName(pinned.sweep->path);
  return names;
}

void SweepPreviewWidget::updateOverlays() {
  // The previewed sweep is drawn as itself even when it is also pinned.
  QList<SweepOverlay> overlays;
  std::vector<SweepSummary> summaries;
  bool currentPinned = false;
  for (const PinnedSweep& pinned : m_pinned) {
    const QString name = FileName(pinned.sweep->path);
    summaries.push_back(SummariseSweep(name, pinned.sweep->preview));
    if (pinned.sweep == m_shown) {
      currentPinned = true;
      continue;
    }
    overlays.append({name, pinned.colour, pinned.sweep->curves.swr, pinned.sweep->curves.reflection});
  }
  const QString currentName = m_shown ? FileName(m_shown->path) : QString();
  if (preview() && !currentPinned) summaries.push_back(SummariseSweep(currentName, *preview()));
  m_swrChart->setOverlays(overlays, currentName);
  m_smithChart->setOverlays(overlays, currentName);

  QStringList lines;
  if (!m_pinned.empty())
    for (const SweepSummary& summary : summaries) lines << SummaryLine(summary);
  m_summary->setText(lines.join(QLatin1Char('\n')));
  m_summary->setVisible(!lines.isEmpty());

  const int chosen = m_pinnedList->currentIndex();
  m_pinnedList->clear();
  for (const PinnedSweep& pinned : m_pinned)
    m_pinnedList->addItem(Swatch(pinned.colour), FileName(pinned.sweep->path));
  m_pinnedList->setCurrentIndex(std::min(chosen < 0 ? 0 : chosen, m_pinnedList->count() - 1));
  m_pinnedList->setVisible(!m_pinned.empty());
  m_unpin->setEnabled(!m_pinned.empty());
  m_unpinAll->setEnabled(!m_pinned.empty());
  m_pin->setEnabled(preview() && !currentPinned && m_pinned.size() < kMostPinned);
  m_summaries = std::move(summaries);
}

QString SweepPreviewWidget::summaryText() const { return m_summaries.empty() ? QString() : SummaryTable(m_summaries); }

void SweepPreviewWidget::copySummary() {
  if (const QString text = summaryText(); !text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

const SweepPreview* SweepPreviewWidget::preview() const {
  return m_shown && m_shown->status.ok() ? &m_shown->preview : nullptr;
}

QString SweepPreviewWidget::analyzerText() const { return m_analyzer->text(); }
QString SweepPreviewWidget::readoutText() const { return m_readout->text(); }
QString SweepPreviewWidget::messageText() const { return isShowingPlots() ? QString() : m_message->text(); }
bool SweepPreviewWidget::isShowingPlots() const { return m_pages->currentWidget() == m_plotsPage; }

}  // namespace lobeset::ui
