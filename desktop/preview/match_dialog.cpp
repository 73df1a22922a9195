#include "match_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <memory>

#include "desktop/preview/marker_model.h"
#include "desktop/preview/measure_chart.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "matching/matching_text.h"

namespace lobeset::ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// SWR beyond this is all mismatch alike: the plot keeps its room for the band.
constexpr double kHighestSwrPlotted = 10;

// The answer at one point of a sweep, with the sweep it covers.
struct Matched {
  MatchingAnswer answer;
  std::vector<double> hz;
  std::vector<std::complex<double>> ohms;
};

Matched Match(const SweepPreview& sweep, const MatchRequest& request) {
  Matched matched;
  matched.hz.reserve(sweep.points.size());
  matched.ohms.reserve(sweep.points.size());
  for (const PreviewPoint& point : sweep.points) {
    matched.hz.push_back(point.frequencyMHz * 1e6);
    matched.ohms.emplace_back(point.R, point.X);
  }
  matched.answer = MatchLoad(request, {matched.hz, matched.ohms});
  return matched;
}

// A chart hands every point to the painter on every paint: a long sweep's
// curve keeps, per slice, only its lowest and highest point, in order.
std::vector<QPointF> Thinned(std::vector<QPointF> curve, std::size_t slices = kCurveSlices) {
  const std::size_t n = curve.size();
  if (n <= 2 * slices) return curve;
  std::vector<QPointF> kept;
  kept.reserve(2 * slices);
  const auto byValue = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
  for (std::size_t s = 0; s < slices; ++s) {
    const auto begin = curve.begin() + static_cast<std::ptrdiff_t>(n * s / slices);
    const auto end = curve.begin() + static_cast<std::ptrdiff_t>(n * (s + 1) / slices);
    const auto [low, high] = std::minmax_element(begin, end, byValue);
    kept.push_back(*std::min(low, high));
    if (low != high) kept.push_back(*std::max(low, high));
  }
  return kept;
}

}  // namespace

MatchDialog::MatchDialog(PreviewState* state, int marker, QWidget* parent)
    : QDialog(parent), m_state(state), m_marker(marker) {
  setObjectName(QStringLiteral("MatchDialog"));
  createControls();
  connect(state, &PreviewState::shownChanged, this, &MatchDialog::compute);
  connect(state, &PreviewState::plotChoicesChanged, this, &MatchDialog::compute);
  connect(state, &PreviewState::viewChanged, this, [this] {
    followLine();
    compute();
  });
  connect(state->markers(), &MarkerModel::markersChanged, this, &MatchDialog::compute);
  followLine();
}

void MatchDialog::setMarker(int marker) {
  m_marker = marker;
  compute();
}

void MatchDialog::createControls() {
  m_heading = new QLabel(this);
  m_heading->setObjectName(QStringLiteral("MatchHeading"));
  m_heading->setWordWrap(true);
  m_heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_parts = new QComboBox(this);
  m_parts->setObjectName(QStringLiteral("MatchParts"));
  m_parts->addItems({tr("Ideal values"), tr("Nearest E12 parts"), tr("Nearest E24 parts")});
  m_parts->setToolTip(tr("The L networks' parts: as computed, or the nearest ones sold"));
  m_lineVelocity = new QCheckBox(tr("The feed line's"), this);
  m_lineVelocity->setObjectName(QStringLiteral("MatchLineVelocity"));
  m_lineVelocity->setChecked(true);
  m_velocity = new QDoubleSpinBox(this);
  m_velocity->setObjectName(QStringLiteral("MatchVelocityFactor"));
  m_velocity->setRange(0.01, 1);
  m_velocity->setDecimals(3);
  m_velocity->setSingleStep(0.01);
  m_velocity->setToolTip(tr("Of the line the stubs and the quarter-wave transformer are cut from"));
  auto* velocityRow = new QHBoxLayout;
  velocityRow->addWidget(m_velocity);
  velocityRow->addWidget(m_lineVelocity);
  auto* choices = new QFormLayout;
  choices->addRow(tr("&Parts:"), m_parts);
  auto* velocityLabel = new QLabel(tr("&Velocity factor:"), this);
  velocityLabel->setBuddy(m_velocity);
  choices->addRow(velocityLabel, velocityRow);

  m_outcome = new QLabel(this);
  m_outcome->setObjectName(QStringLiteral("MatchOutcome"));
  m_outcome->setWordWrap(true);
  m_networks = new QTableWidget(0, 2, this);
  m_networks->setObjectName(QStringLiteral("MatchNetworks"));
  m_networks->setHorizontalHeaderLabels({tr("Network"), tr("SWR")});
  m_networks->verticalHeader()->hide();
  m_networks->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_networks->setWordWrap(false);
  m_networks->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_networks->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_networks->setSelectionMode(QAbstractItemView::SingleSelection);
  m_chart = new MeasureChart(this);
  m_chart->setObjectName(QStringLiteral("MatchSwrChart"));
  m_chart->setTitles(tr("Frequency (MHz)"), tr("SWR"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_heading);
  layout->addLayout(choices);
  layout->addWidget(m_outcome);
  layout->addWidget(m_networks, 1);
  layout->addWidget(m_chart, 1);
  resize(900, 600);

  connect(m_parts, &QComboBox::currentIndexChanged, this, &MatchDialog::listNetworks);
  connect(m_velocity, &QDoubleSpinBox::valueChanged, this, &MatchDialog::compute);
  connect(m_lineVelocity, &QCheckBox::toggled, this, [this] {
    followLine();
    compute();
  });
  connect(m_networks, &QTableWidget::itemSelectionChanged, this, &MatchDialog::showSelectedSwr);
}

// Quietly: the caller computes once for everything that changed.
void MatchDialog::followLine() {
  const QSignalBlocker quiet(m_velocity);
  m_velocity->setReadOnly(m_lineVelocity->isChecked());
  if (m_lineVelocity->isChecked()) m_velocity->setValue(m_state->view().line.velocityFactor);
}

// A closed window waits: it computes again when shown.
void MatchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  compute();
}

void MatchDialog::compute() {
  if (!isVisible()) return;
  ++m_asked;
  m_computing = false;
  setWindowTitle(tr("Matching at marker %1").arg(m_marker));
  const SweepPreview* sweep = m_state->sweep();
  const auto& markers = m_state->markers()->markers();
  const auto marker = std::find_if(markers.begin(), markers.end(),
                                   [this](const MarkerModel::Marker& m) { return m.number == m_marker; });
  if (!sweep || marker == markers.end() || marker->index >= sweep->points.size()) {
    m_heading->setText(tr("Marker %1 is not on the previewed sweep.").arg(m_marker));
    m_outcome->clear();
    m_answer = {};
    m_sweepHz.clear();
    m_sweepOhms.clear();
    listNetworks();
    return;
  }
  const PreviewPoint& point = sweep->points[marker->index];
  MatchRequest request;
  request.frequencyHz = point.frequencyMHz * 1e6;
  request.load = {point.R, point.X};
  request.z0 = sweep->referenceOhms;
  request.velocityFactor = m_velocity->value();
  request.swrLimit = m_state->plotChoices().swrLimit;
  m_heading->setText(Text(MatchingHeading(request)));
  // The networks listed stay, with the row chosen, until the new ones arrive.
  m_outcome->setText(tr("Computing…"));
  // The worker holds the sweep it was asked about, whatever is previewed next.
  const std::uint64_t asked = m_asked;
  m_computing = true;
  const std::shared_ptr<const LoadedPreview> shown = m_state->shown();
  auto* watcher = new QFutureWatcher<Matched>(this);
  connect(watcher, &QFutureWatcher<Matched>::finished, this, [this, watcher, asked, request] {
    watcher->deleteLater();
    if (asked != m_asked) return;
    m_computing = false;
    Matched matched = watcher->result();
    m_request = request;
    m_answer = std::move(matched.answer);
    m_sweepHz = std::move(matched.hz);
    m_sweepOhms = std::move(matched.ohms);
    m_outcome->setText(Text(MatchOutcomeText(m_answer.outcome)));
    listNetworks();
  });
  watcher->setFuture(QtConcurrent::run([shown, request] { return Match(shown->preview, request); }));
}

void MatchDialog::listNetworks() {
  const int parts = m_parts->currentIndex();
  const int chosenRow = std::max(m_networks->currentRow(), 0);
  m_networks->setRowCount(0);
  const auto addRow = [this](const std::string& network, const SweepResponse& response) {
    const int row = m_networks->rowCount();
    m_networks->insertRow(row);
    m_networks->setItem(row, 0, new QTableWidgetItem(Text(network)));
    m_networks->setItem(row, 1, new QTableWidgetItem(Text(ResponseText(response, m_request))));
  };
  for (const LNetworkSolution& s : m_answer.lNetworks) {
    if (parts == kE12) {
      addRow(LNetworkText(s.e12), s.e12Response);
    } else if (parts == kE24) {
      addRow(LNetworkText(s.e24), s.e24Response);
    } else {
      addRow(LNetworkText(s.ideal), s.idealResponse);
    }
  }
  for (const StubSolution& s : m_answer.stubs) addRow(StubText(s), s.response);
  for (const QuarterWaveSolution& s : m_answer.transformers) addRow(QuarterWaveText(s), s.response);
  m_networks->setVisible(m_networks->rowCount() > 0);
  m_chart->setVisible(m_networks->rowCount() > 0);
  if (m_networks->rowCount() > 0) m_networks->selectRow(std::min(chosenRow, m_networks->rowCount() - 1));
  showSelectedSwr();
}

const SweepResponse* MatchDialog::responseOfRow(int row) const {
  if (row < 0) return nullptr;
  auto index = static_cast<std::size_t>(row);
  if (index < m_answer.lNetworks.size()) {
    const LNetworkSolution& s = m_answer.lNetworks[index];
    const int parts = m_parts->currentIndex();
    return parts == kE12 ? &s.e12Response : parts == kE24 ? &s.e24Response : &s.idealResponse;
  }
  index -= m_answer.lNetworks.size();
  if (index < m_answer.stubs.size()) return &m_answer.stubs[index].response;
  index -= m_answer.stubs.size();
  if (index < m_answer.transformers.size()) return &m_answer.transformers[index].response;
  return nullptr;
}

void MatchDialog::showSelectedSwr() {
  const SweepResponse* response = responseOfRow(m_networks->currentRow());
  if (!response || response->swr.size() != m_sweepHz.size()) {
    m_chart->show({});
    return;
  }
  std::vector<QPointF> curve;
  curve.reserve(m_sweepHz.size());
  double highest = m_request.swrLimit;
  for (std::size_t i = 0; i < m_sweepHz.size(); ++i) {
    const double swr = std::min(response->swr[i], kHighestSwrPlotted);
    if (!std::isfinite(swr)) continue;
    curve.emplace_back(m_sweepHz[i] / 1e6, swr);
    highest = std::max(highest, swr);
  }
  const std::vector<QPointF> atFrequency{{m_request.frequencyHz / 1e6, response->swrAtFrequency}};
  m_chart->show(Thinned(std::move(curve)), atFrequency, m_request.swrLimit, QPointF(1, highest * 1.05));
}

}  // namespace lobeset::ui
