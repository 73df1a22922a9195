#include "sweep_preview_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "desktop/preview/archive_name.h"
#include "desktop/preview/band_coverage_view.h"
#include "desktop/preview/before_after_view.h"
#include "desktop/preview/button_rows.h"
#include "desktop/preview/feed_line_panel.h"
#include "desktop/preview/info_splitter.h"
#include "desktop/preview/marker_controls.h"
#include "desktop/preview/marker_table_view.h"
#include "desktop/preview/measure_windows.h"
#include "desktop/preview/pin_controls.h"
#include "desktop/preview/preview_exporter.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_plots.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_comparison.h"
#include "desktop/preview/sweep_summary.h"
#include "desktop/preview/viewed_sweep.h"

namespace lobeset::ui {
namespace {

QLabel* NewLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The picture's column: its wrapped texts take the lines their width needs
// when it is laid out, but a scroll area around it is told only its minimum.
// Told the height for its width, the area would add up every plot's
// preferred height and scroll plots that could have shrunk.
class PictureLayout : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  [[nodiscard]] bool hasHeightForWidth() const override { return false; }
};

}  // namespace

SweepPreviewWidget::SweepPreviewWidget(QWidget* parent)
    : QWidget(parent), m_state(new PreviewState(this)), m_loader(new PreviewLoader(this)) {
  setObjectName(QStringLiteral("SweepPreview"));
  createControls();
  m_exporter = new PreviewExporter(m_state, m_picture, m_title, this);
  m_exporter->setScrolledPart(m_picture->findChild<InfoSplitter*>()->infoArea());
  connect(m_save, &QPushButton::clicked, m_exporter, &PreviewExporter::saveImageAs);
  connect(m_saveSvg, &QPushButton::clicked, m_exporter, &PreviewExporter::saveSvgAs);
  connect(m_saveCsv, &QPushButton::clicked, m_exporter, &PreviewExporter::saveCsvAs);
  auto* copyKey = new QShortcut(QKeySequence::Copy, this);
  copyKey->setContext(Qt::WidgetWithChildrenShortcut);
  connect(copyKey, &QShortcut::activated, m_exporter, &PreviewExporter::copySummary);

  connect(m_state, &PreviewState::shownChanged, this, [this] {
    showAnalyzerText();
    showSummary();
    showReadouts();
  });
  connect(m_state, &PreviewState::viewChanged, this, [this] {
    showAnalyzerText();
    showSummary();
    showReadouts();
  });
  connect(m_state, &PreviewState::pinsChanged, this, &SweepPreviewWidget::showSummary);
  connect(m_state, &PreviewState::plotChoicesChanged, this, [this] {
    showSummary();
    showReadouts();
  });
  connect(m_state, &PreviewState::unitChanged, this, [this] {
    showReadouts();
    showCursorText();
  });
  connect(m_state, &PreviewState::cursorChanged, this, &SweepPreviewWidget::showCursorText);
  connect(m_loader, &PreviewLoader::loaded, this, &SweepPreviewWidget::showResult);
  connect(m_loader, &PreviewLoader::drafted, this, &SweepPreviewWidget::showDraft);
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
  m_plots = new PreviewPlots(m_state);
  connect(m_plots, &PreviewPlots::windowRead, this, &SweepPreviewWidget::windowRead);
  m_pages->addWidget(m_plots);

  // What is read off the plots goes under them, behind a handle: however
  // many sweeps and markers it lists, the plots keep their share.
  auto* info = new QWidget;
  info->setObjectName(QStringLiteral("PreviewInfo"));
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->setContentsMargins(0, 0, 0, 0);
  infoLayout->addWidget(new SweepComparison(m_state, info));
  infoLayout->addWidget(new BeforeAfterView(m_state, info));
  m_markerTable = new MarkerTableView(m_state->markers(), info);
  infoLayout->addWidget(m_markerTable);
  infoLayout->addWidget(m_cursorReadout);
  infoLayout->addWidget(m_readout);
  infoLayout->addWidget(new BandCoverageView(m_state, info));
  m_summary = NewLabel("PreviewSummary", info);
  infoLayout->addWidget(m_summary);
  infoLayout->addStretch(1);
  auto* splitter = new InfoSplitter(m_pages, info, m_picture);

  auto* pictureLayout = new PictureLayout(m_picture);
  pictureLayout->addWidget(m_title);
  pictureLayout->addWidget(m_analyzer);
  pictureLayout->addWidget(splitter, 1);

  m_save = new QPushButton(tr("Save as PNG..."), this);
  m_save->setObjectName(QStringLiteral("PreviewSave"));
  m_saveSvg = new QPushButton(tr("Save as SVG..."), this);
  m_saveSvg->setObjectName(QStringLiteral("PreviewSaveSvg"));
  m_saveCsv = new QPushButton(tr("Save as CSV..."), this);
  m_saveCsv->setObjectName(QStringLiteral("PreviewSaveCsv"));
  m_saveCsv->setToolTip(tr("The sweep's points for a spreadsheet"));
  for (QPushButton* button : {m_save, m_saveSvg, m_saveCsv}) button->setAutoDefault(false);

  m_pinControls = new PinControls(m_state, this);
  auto* pinKey = new QShortcut(QKeySequence(Qt::Key_P), this);
  pinKey->setContext(Qt::WidgetWithChildrenShortcut);
  connect(pinKey, &QShortcut::activated, m_state, &PreviewState::pinShown);

  // The feed line panel opens above the buttons on request, so that the
  // plots keep their room until it is wanted.
  auto* feedLine = new FeedLinePanel(m_state, this);
  feedLine->hide();
  auto* feedLineToggle = new QPushButton(tr("Feed line"), this);
  feedLineToggle->setObjectName(QStringLiteral("FeedLineToggle"));
  feedLineToggle->setCheckable(true);
  feedLineToggle->setAutoDefault(false);
  feedLineToggle->setToolTip(tr("The sweep at either end of a feed line, and the reference impedance"));
  connect(feedLineToggle, &QPushButton::toggled, feedLine, &QWidget::setVisible);

  // The distance view and the matching helper open in windows of their own,
  // from menus: another button would widen the rows of buttons.
  auto* measures = new MeasureWindows(m_state, this);
  connect(m_markerTable, &MarkerTableView::matchRequested, measures, &MeasureWindows::showMatching);

  auto* buttons = new ButtonRows(this);
  auto* markerControls = new MarkerControls(m_state, this);
  connect(markerControls, &MarkerControls::matchRequested, measures, &MeasureWindows::showMatching);
  connect(markerControls, &MarkerControls::distanceRequested, measures, &MeasureWindows::showDistance);
  markerControls->addTo(buttons->addGroup());
  // The feed line's button rides with the pins: a group of its own would
  // cost a row of buttons in narrow windows.
  QHBoxLayout* sweeps = buttons->addGroup();
  m_pinControls->addTo(sweeps);
  sweeps->addWidget(feedLineToggle);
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
  layout->addWidget(feedLine);
  layout->addWidget(buttons);
}

void SweepPreviewWidget::showArchive(const std::string& path, InstrumentKind kindIfUnnamed,
                                     const CalibrationValues& values) {
  // The plots of the sweep before are no longer what the title names.
  m_state->setShown(nullptr);
  m_title->setText(ArchiveFileName(path));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Reading %1…").arg(ArchiveFileName(path)));
  m_loader->request(path, kindIfUnnamed, values);
}

void SweepPreviewWidget::clearPreview() {
  m_loader->cancel();
  m_state->setShown(nullptr);
  m_title->setText(tr("Preview"));
  m_analyzer->clear();
  m_readout->clear();
  showMessage(tr("Select one archive in the list to see its sweep."));
}

void SweepPreviewWidget::showMessage(const QString& text) {
  m_message->setText(text);
  m_pages->setCurrentWidget(m_message);
  for (QPushButton* button : {m_save, m_saveSvg, m_saveCsv}) button->setEnabled(false);
  setCursorIndex(std::nullopt);
}

void SweepPreviewWidget::showResult(std::shared_ptr<const LoadedPreview> result) {
  m_title->setText(ArchiveFileName(result->path));
  if (!result->status.ok()) {
    m_state->setShown(result);
    m_analyzer->clear();
    m_readout->clear();
    showMessage(result->failure);
    emit previewShown();
    return;
  }

  if (result->preview.points.empty()) {
    m_state->setShown(result);
    m_readout->clear();
    showMessage(EmptySweepText(result->preview));
    emit previewShown();
    return;
  }

  // Drawn as the state will show it; the state takes the viewed sweep as it is.
  std::shared_ptr<const LoadedPreview> viewed = ViewedSweep(result, m_state->view());
  m_plots->showWhole(viewed->curves);
  m_pages->setCurrentWidget(m_plots);
  for (QPushButton* button : {m_save, m_saveSvg, m_saveCsv}) button->setEnabled(true);
  // The whole window, wide enough for the pinned sweeps too, and the cursor on the minimum SWR.
  m_state->setShown(std::move(viewed));
  emit previewShown();
}

// Only the curves: nothing is shown as read (the state holds no sweep), so
// the cursor, markers, zoom and Save wait for the whole sweep.
void SweepPreviewWidget::showDraft(const std::shared_ptr<const LoadedPreview>& draft) {
  if (m_state->shown() || draft->preview.points.empty()) return;
  m_plots->showDraft(draft->curves);
  m_pages->setCurrentWidget(m_plots);
  m_analyzer->setText(tr("Reading %1…").arg(ArchiveFileName(draft->path)));
  emit draftShown();
}

// The analyzer, the points and the reference the sweep is shown against,
// and the line it is seen through.
void SweepPreviewWidget::showAnalyzerText() {
  const SweepPreview* preview = m_state->sweep();
  if (!preview) return;
  const std::uint64_t count = SweepPointCount(*preview);
  const QString points = count == 1 ? tr("1 point") : tr("%1 points").arg(count);
  QString text =
      tr("%1 · %2 · Z0 %3 Ohm").arg(AnalyzerText(*preview), points, QString::number(preview->referenceOhms, 'g', 6));
  if (const QString view = ViewText(*m_state->shown()); !view.isEmpty()) text += QLatin1Char('\n') + view;
  m_analyzer->setText(text);
}

void SweepPreviewWidget::showReadouts() {
  const SweepPreview* shown = m_state->sweep();
  if (!shown || shown->points.empty()) return;
  const FrequencyUnit unit = m_state->unit();
  QStringList readout{MinimumSwrText(*shown, unit), SwrBandText(*shown, m_state->plotChoices().swrLimit, unit)};
  if (const QString undefined = UndefinedPointsText(*shown); !undefined.isEmpty()) readout << undefined;
  m_readout->setText(readout.join(QLatin1Char('\n')));
}

void SweepPreviewWidget::showCursorText() {
  const std::optional<std::size_t> index = m_state->cursor();
  if (!index) {
    m_cursorReadout->clear();
    return;
  }
  m_cursorReadout->setText(CursorText(*m_state->sweep(), *index, m_state->shown()->frequencyDecimals, m_state->unit()));
}

// A line per drawn sweep, for comparing them, while any is pinned.
void SweepPreviewWidget::showSummary() {
  QStringList lines;
  if (m_state->pins()->rowCount() > 0)
    for (const SweepSummary& summary : m_state->summaries()) lines << SummaryLine(summary);
  m_summary->setText(lines.join(QLatin1Char('\n')));
  m_summary->setVisible(!lines.isEmpty());
}

// The public surface, answered by the parts.
void SweepPreviewWidget::setPrompts(Prompts prompts) { m_exporter->setPrompts(std::move(prompts)); }
bool SweepPreviewWidget::saveImage(const QString& path, QSize size) { return m_exporter->saveImage(path, size); }
bool SweepPreviewWidget::saveSvg(const QString& path) { return m_exporter->saveSvg(path); }
bool SweepPreviewWidget::saveCsv(const QString& path) { return m_exporter->saveCsv(path); }
QString SweepPreviewWidget::summaryText() const { return m_exporter->summaryText(); }

const SweepPreview* SweepPreviewWidget::preview() const { return m_state->sweep(); }
QString SweepPreviewWidget::analyzerText() const { return m_analyzer->text(); }
QString SweepPreviewWidget::readoutText() const { return m_readout->text(); }
QString SweepPreviewWidget::messageText() const { return isShowingPlots() ? QString() : m_message->text(); }
bool SweepPreviewWidget::isShowingPlots() const { return m_pages->currentWidget() == m_plots; }

std::optional<std::size_t> SweepPreviewWidget::cursorIndex() const { return m_state->cursor(); }
QString SweepPreviewWidget::cursorText() const { return m_cursorReadout->text(); }
void SweepPreviewWidget::setCursorIndex(std::optional<std::size_t> index) { m_state->setCursor(index); }

void SweepPreviewWidget::zoomAround(double mhz, double notches) { m_state->zoomAround(mhz, notches); }
void SweepPreviewWidget::zoomTo(double fromMHz, double toMHz) { m_state->zoomTo(fromMHz, toMHz); }
void SweepPreviewWidget::panBy(double mhz) { m_state->panBy(mhz); }
void SweepPreviewWidget::resetZoom() { m_state->resetZoom(); }
AxisRange SweepPreviewWidget::frequencyWindow() const { return m_state->window(); }
FrequencyUnit SweepPreviewWidget::frequencyUnit() const { return m_state->unit(); }
std::optional<int> SweepPreviewWidget::placeMarkerAt(double mhz) { return m_state->placeMarkerAt(mhz); }

bool SweepPreviewWidget::pinCurrent() { return m_state->pinShown(); }
void SweepPreviewWidget::unpin(std::size_t index) { m_state->pins()->unpin(index); }
void SweepPreviewWidget::unpinAll() { m_state->pins()->unpinAll(); }
QStringList SweepPreviewWidget::pinnedNames() const { return m_state->pins()->names(); }
PinColours& SweepPreviewWidget::pinColours() { return m_state->pins()->colours(); }

}  // namespace lobeset::ui
