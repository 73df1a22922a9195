#include "marker_controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "desktop/preview/marker_model.h"
#include "desktop/preview/preview_state.h"
#include "preview/marker_measures.h"
#include "preview/typed_values.h"

namespace lobeset::ui {
namespace {

std::vector<std::size_t> Points(std::optional<std::size_t> point) {
  return point ? std::vector<std::size_t>{*point} : std::vector<std::size_t>{};
}

}  // namespace

MarkerControls::MarkerControls(PreviewState* state, QWidget* parent) : QObject(parent), m_state(state) {
  m_tool = new QToolButton(parent);
  m_tool->setObjectName(QStringLiteral("MarkerTool"));
  m_tool->setText(tr("Marker tool"));
  m_tool->setCheckable(true);
  m_tool->setToolTip(
      tr("A click on a plot places a marker; without it a click only focuses the plot "
         "(Ctrl+click always places one)"));
  m_frequency = new QLineEdit(parent);
  m_frequency->setObjectName(QStringLiteral("MarkerFrequency"));
  m_frequency->setClearButtonEnabled(true);
  m_frequency->setMaximumWidth(m_frequency->fontMetrics().horizontalAdvance(QStringLiteral("14.2500 MHz")) + 32);
  m_search = new QToolButton(parent);
  m_search->setObjectName(QStringLiteral("MarkerSearch"));
  m_search->setText(tr("Find"));
  m_search->setToolTip(tr("Markers where a search finds them; the matching helper and the distance view"));
  m_search->setPopupMode(QToolButton::InstantPopup);
  auto* searches = new QMenu(m_search);
  const auto addSearch = [this, searches](const QString& text, const char* name, auto find) {
    QAction* action = searches->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, find] {
      if (const SweepPreview* sweep = m_state->sweep()) m_state->markers()->placeEach(find(*sweep));
    });
  };
  addSearch(tr("Minimum SWR"), "MarkMinimumSwr",
            [](const SweepPreview& sweep) { return Points(MinimumSwrPoint(sweep)); });
  addSearch(tr("Maximum return loss"), "MarkMaximumReturnLoss",
            [](const SweepPreview& sweep) { return Points(MaximumReturnLossPoint(sweep)); });
  addSearch(tr("Every dip below the SWR limit"), "MarkDips",
            [this](const SweepPreview& sweep) { return SwrDipPoints(sweep, m_state->plotChoices().swrLimit); });
  addSearch(tr("Every X = 0 crossing (resonances)"), "MarkResonances",
            [](const SweepPreview& sweep) { return ReactanceZeroPoints(sweep); });
  searches->addSeparator();
  m_match = searches->addMenu(tr("Match at marker"));
  m_match->setObjectName(QStringLiteral("MatchMenu"));
  connect(m_match, &QMenu::aboutToShow, this, &MarkerControls::listMatchMarkers);
  QAction* distance = searches->addAction(tr("Distance to fault…"));
  distance->setObjectName(QStringLiteral("DistanceView"));
  connect(distance, &QAction::triggered, this, &MarkerControls::distanceRequested);
  m_search->setMenu(searches);
  m_reference = new QComboBox(parent);
  m_reference->setObjectName(QStringLiteral("MarkerReference"));
  m_reference->setToolTip(tr("The marker the others are measured against"));
  m_reference->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_reference->setMinimumContentsLength(5);
  m_removeAll = new QToolButton(parent);
  m_removeAll->setObjectName(QStringLiteral("RemoveMarkers"));
  m_removeAll->setText(tr("Clear"));
  m_removeAll->setToolTip(tr("Remove every marker"));

  MarkerModel* markers = state->markers();
  connect(m_tool, &QToolButton::toggled, markers, &MarkerModel::setClickPlaces);
  connect(markers, &MarkerModel::clickPlacesChanged, m_tool, &QToolButton::setChecked);
  connect(m_frequency, &QLineEdit::returnPressed, this, &MarkerControls::placeTyped);
  connect(m_reference, &QComboBox::activated, this, [this](int row) {
    const int number = m_reference->itemData(row).toInt();
    m_state->markers()->setReference(number > 0 ? std::optional(number) : std::nullopt);
  });
  connect(m_removeAll, &QToolButton::clicked, markers, &MarkerModel::removeAll);
  connect(markers, &MarkerModel::markersChanged, this, &MarkerControls::update);
  connect(markers, &MarkerModel::referenceChanged, this, &MarkerControls::listReferences);
  connect(state, &PreviewState::shownChanged, this, &MarkerControls::update);
  connect(state, &PreviewState::unitChanged, this, &MarkerControls::update);
  update();
}

void MarkerControls::addTo(QHBoxLayout* row) const {
  row->addWidget(m_tool);
  row->addWidget(m_frequency);
  row->addWidget(m_search);
  row->addWidget(m_reference);
  row->addWidget(m_removeAll);
  row->addStretch(1);
}

void MarkerControls::placeTyped() {
  const SweepPreview* sweep = m_state->sweep();
  if (!sweep || sweep->points.empty()) return;
  const TypedMarker typed = TypedMarkerOn(m_frequency->text().toStdString(), m_state->unit().exponent, sweep->points);
  if (!typed.mhz) return refuseTyped(QString::fromStdString(typed.refusal));
  const std::size_t before = m_state->markers()->markers().size();
  const bool placed = m_state->placeMarkerAt(*typed.mhz).has_value();
  if (!placed && before >= MarkerModel::kMostMarkers) return refuseTyped(tr("No more markers: remove some first"));
  // Placed, or the point is marked already and its row is selected.
  m_frequency->clear();
  m_frequency->setToolTip(tr("Enter places a marker at this frequency"));
}

void MarkerControls::refuseTyped(const QString& reason) {
  m_frequency->setToolTip(reason);
  m_frequency->selectAll();
  QToolTip::showText(m_frequency->mapToGlobal(QPoint(0, m_frequency->height())), reason, m_frequency);
}

void MarkerControls::update() {
  const SweepPreview* sweep = m_state->sweep();
  const bool any = sweep && !sweep->points.empty();
  m_frequency->setEnabled(any);
  m_search->setEnabled(any);
  m_frequency->setPlaceholderText(tr("at %1").arg(m_state->unit().text()));
  m_removeAll->setEnabled(!m_state->markers()->markers().empty());
  m_match->setEnabled(!m_state->markers()->markers().empty());
  listReferences();
}

void MarkerControls::listMatchMarkers() {
  m_match->clear();
  for (const MarkerModel::Marker& marker : m_state->markers()->markers()) {
    QAction* action = m_match->addAction(tr("Marker %1").arg(marker.number));
    action->setObjectName(QStringLiteral("MatchAtMarker%1").arg(marker.number));
    connect(action, &QAction::triggered, this, [this, number = marker.number] { emit matchRequested(number); });
  }
}

void MarkerControls::listReferences() {
  const QSignalBlocker quiet(m_reference);
  const MarkerModel* markers = m_state->markers();
  m_reference->clear();
  m_reference->addItem(tr("No Δ"), 0);
  for (const MarkerModel::Marker& marker : markers->markers())
    m_reference->addItem(tr("Δ to %1").arg(marker.number), marker.number);
  m_reference->setCurrentIndex(std::max(m_reference->findData(markers->reference().value_or(0)), 0));
  m_reference->setEnabled(markers->markers().size() > 1);
}

}  // namespace lobeset::ui
