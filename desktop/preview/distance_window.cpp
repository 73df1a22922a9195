#include "distance_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "desktop/preview/distance_drawing.h"
#include "desktop/preview/measure_chart.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"

namespace lobeset::ui {
namespace {

enum ResponseShown { kImpulse, kStep };

// A row's label whose shortcut goes to the first control of the row.
QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, buddy->parentWidget());
  label->setBuddy(buddy);
  return label;
}

QString Metres(double metres, int decimals) { return QStringLiteral("%1 m").arg(metres, 0, 'f', decimals); }

}  // namespace

DistanceWindow::DistanceWindow(PreviewState* state, QWidget* parent) : QDialog(parent), m_state(state) {
  setObjectName(QStringLiteral("DistanceWindow"));
  setWindowTitle(tr("Distance to fault"));
  createControls();
  connect(state, &PreviewState::shownChanged, this, &DistanceWindow::compute);
  connect(state, &PreviewState::viewChanged, this, [this] {
    followLine();
    compute();
  });
  followLine();
}

void DistanceWindow::createControls() {
  m_response = new QComboBox(this);
  m_response->setObjectName(QStringLiteral("DistanceResponse"));
  m_response->addItems({tr("Impulse"), tr("Step")});
  m_response->setToolTip(tr("Impulse: a peak at each reflection; step: the impedance along the line"));
  m_mode = new QComboBox(this);
  m_mode->setObjectName(QStringLiteral("DistanceMode"));
  m_mode->addItems({tr("Low-pass"), tr("Band-pass")});
  m_mode->setToolTip(
      tr("Low-pass: the sweep extended to DC, signed reflections; band-pass: the sweep as measured, for sweeps "
         "far from DC"));
  m_window = new QComboBox(this);
  m_window->setObjectName(QStringLiteral("DistanceWindowShape"));
  m_window->addItems({tr("Kaiser"), tr("None")});
  m_beta = new QDoubleSpinBox(this);
  m_beta->setObjectName(QStringLiteral("DistanceKaiserBeta"));
  m_beta->setRange(0, 20);
  m_beta->setDecimals(1);
  m_beta->setValue(SpectrumWindow{}.kaiserBeta);
  m_beta->setPrefix(QStringLiteral("β "));
  m_beta->setToolTip(tr("A larger β: lower side lobes, wider peaks"));
  m_lineVelocity = new QCheckBox(tr("The feed line's"), this);
  m_lineVelocity->setObjectName(QStringLiteral("DistanceLineVelocity"));
  m_lineVelocity->setChecked(true);
  m_lineVelocity->setToolTip(tr("The velocity factor of the cable in the preview's Feed line panel"));
  m_velocity = new QDoubleSpinBox(this);
  m_velocity->setObjectName(QStringLiteral("DistanceVelocityFactor"));
  m_velocity->setRange(0.01, 1);
  m_velocity->setDecimals(3);
  m_velocity->setSingleStep(0.01);

  auto* windowRow = new QHBoxLayout;
  windowRow->addWidget(m_window);
  windowRow->addWidget(m_beta);
  auto* velocityRow = new QHBoxLayout;
  velocityRow->addWidget(m_velocity);
  velocityRow->addWidget(m_lineVelocity);
  auto* choices = new QFormLayout;
  choices->addRow(tr("&Response:"), m_response);
  choices->addRow(tr("&Mode:"), m_mode);
  choices->addRow(BuddyLabel(tr("&Window:"), m_window), windowRow);
  choices->addRow(BuddyLabel(tr("&Velocity factor:"), m_velocity), velocityRow);

  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("DistanceMessage"));
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setWordWrap(true);
  m_chart = new MeasureChart(this);
  m_chart->setObjectName(QStringLiteral("DistanceChart"));
  m_figures = new QLabel(this);
  m_figures->setObjectName(QStringLiteral("DistanceFigures"));
  // The plot first shows the stretch that holds the reflections: the range
  // of a narrow sweep runs to kilometres.
  m_wholeRange = new QCheckBox(tr("W&hole range"), this);
  m_wholeRange->setObjectName(QStringLiteral("DistanceWholeRange"));
  m_wholeRange->setToolTip(tr("The response up to the farthest distance the sweep can tell"));
  m_reflections = new QTreeWidget(this);
  m_reflections->setObjectName(QStringLiteral("DistanceReflections"));
  m_reflections->setRootIsDecorated(false);
  m_reflections->setHeaderLabels({tr("Distance"), tr("Return loss"), tr("Impedance")});
  m_reflections->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* plotted = new QWidget(this);
  auto* plottedLayout = new QVBoxLayout(plotted);
  plottedLayout->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Vertical, plotted);
  split->addWidget(m_chart);
  split->addWidget(m_reflections);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  auto* figuresRow = new QHBoxLayout;
  figuresRow->addWidget(m_figures, 1);
  figuresRow->addWidget(m_wholeRange);
  plottedLayout->addLayout(figuresRow);
  plottedLayout->addWidget(split, 1);
  m_pages = new QStackedWidget(this);
  m_pages->addWidget(m_message);
  m_pages->addWidget(plotted);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(m_pages, 1);
  resize(640, 560);

  for (QComboBox* box : {m_response, m_mode, m_window})
    connect(box, &QComboBox::currentIndexChanged, this, &DistanceWindow::compute);
  for (QDoubleSpinBox* box : {m_beta, m_velocity})
    connect(box, &QDoubleSpinBox::valueChanged, this, &DistanceWindow::compute);
  connect(m_wholeRange, &QCheckBox::toggled, this, &DistanceWindow::compute);
  connect(m_lineVelocity, &QCheckBox::toggled, this, [this] {
    followLine();
    compute();
  });
}

// Quietly: the caller computes once for everything that changed.
void DistanceWindow::followLine() {
  const QSignalBlocker quiet(m_velocity);
  m_velocity->setReadOnly(m_lineVelocity->isChecked());
  if (m_lineVelocity->isChecked()) m_velocity->setValue(m_state->view().line.velocityFactor);
}

DistanceOptions DistanceWindow::chosenOptions() const {
  DistanceOptions options;
  options.mode = m_mode->currentIndex() == 0 ? DistanceMode::LowPass : DistanceMode::BandPass;
  options.window.shape = m_window->currentIndex() == 0 ? WindowShape::Kaiser : WindowShape::Rectangular;
  options.window.kaiserBeta = m_beta->value();
  options.velocityFactor = m_velocity->value();
  return options;
}

// A closed window waits: it computes again when shown.
void DistanceWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  compute();
}

void DistanceWindow::compute() {
  if (!isVisible()) return;
  const std::uint64_t asked = ++m_asked;
  const DistanceOptions options = chosenOptions();
  const bool lowPass = options.mode == DistanceMode::LowPass;
  // Band-pass has no step response: only the impulse's magnitude means anything.
  m_response->setEnabled(lowPass);
  m_beta->setEnabled(options.window.shape == WindowShape::Kaiser);
  m_computing = false;
  const SweepPreview* sweep = m_state->sweep();
  if (!sweep || sweep->points.empty()) return showMessage(tr("No sweep is previewed."));
  // An envelope keeps a long sweep's extremes, not its even steps.
  if (!sweep->sweepIndex.empty())
    return showMessage(tr("This sweep is too long to be held whole; the distance view needs every point."));

  // The worker holds the sweep it was asked about, whatever is previewed next.
  m_computing = true;
  if (m_pages->currentIndex() == 0) {
    m_message->setText(tr("Computing…"));
  } else {
    m_figures->setText(tr("Computing…"));
  }
  const std::shared_ptr<const LoadedPreview> shown = m_state->shown();
  const bool step = m_response->currentIndex() == kStep;
  auto* watcher = new QFutureWatcher<DistanceDrawing>(this);
  connect(watcher, &QFutureWatcher<DistanceDrawing>::finished, this, [this, watcher, asked] {
    watcher->deleteLater();
    if (asked != m_asked) return;
    m_computing = false;
    showDrawing(watcher->result());
  });
  const bool wholeRange = m_wholeRange->isChecked();
  watcher->setFuture(QtConcurrent::run(
      [shown, options, step, wholeRange] { return DrawDistance(shown->preview, options, step, wholeRange); }));
}

void DistanceWindow::showDrawing(const DistanceDrawing& drawing) {
  if (!drawing.failure.isEmpty()) return showMessage(drawing.failure);
  const DistanceResponse& response = drawing.response;
  const bool lowPass = response.mode == DistanceMode::LowPass;
  m_chart->setTitles(tr("Distance (m)"), drawing.step ? tr("Step response")
                                                      : (lowPass ? tr("Impulse response") : tr("|Impulse response|")));
  m_chart->show(drawing.curve, drawing.peaks);
  m_figures->setText(
      tr("Resolution %1, range %2").arg(Metres(response.resolutionMetres, 3), Metres(response.rangeMetres, 1)));

  m_reflections->clear();
  m_reflections->setColumnHidden(2, !lowPass);
  for (const ReflectionPeak& peak : response.reflections) {
    auto* row = new QTreeWidgetItem(m_reflections);
    row->setText(0, Metres(peak.distanceMetres, 3));
    row->setText(1, QStringLiteral("%1 dB").arg(peak.returnLossDb, 0, 'f', 2));
    row->setText(2, peak.impulse >= 0 ? tr("rises") : tr("falls"));
    for (int column : {0, 1}) row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  m_pages->setCurrentIndex(1);
  emit responseShown();
}

void DistanceWindow::showMessage(const QString& text) {
  m_message->setText(text);
  m_chart->show({});
  m_reflections->clear();
  m_figures->clear();
  m_pages->setCurrentIndex(0);
  emit responseShown();
}

}  // namespace lobeset::ui
