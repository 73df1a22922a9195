#include "marker_controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "desktop/preview/marker_model.h"
#include "desktop/preview/preview_state.h"
#include "preview/marker_measures.h"

namespace lobeset::ui {

std::optional<double> TypedFrequencyMHz(const QString& text, const FrequencyUnit& unitIfNone) {
  static const QRegularExpression kTyped(
      QStringLiteral(R"(^\s*([0-9]*[.,]?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*([kmg]?hz)?\s*$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kTyped.match(text);
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
  if (!ok || !(value > 0) || !std::isfinite(value)) return std::nullopt;
  const QString unit = match.captured(2).toLower();
  int exponent = unitIfNone.exponent;  // powers of ten in one MHz
  if (unit == QLatin1String("hz")) exponent = 6;
  if (unit == QLatin1String("khz")) exponent = 3;
  if (unit == QLatin1String("mhz")) exponent = 0;
  if (unit == QLatin1String("ghz")) exponent = -3;
  return value / std::pow(10.0, exponent);
}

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
  m_frequency->setMinimumWidth(m_frequency->fontMetrics().horizontalAdvance(QStringLiteral("14.2500 MHz")) + 24);
  m_minimumSwr = new QPushButton(tr("Min SWR"), parent);
  m_minimumSwr->setObjectName(QStringLiteral("MarkMinimumSwr"));
  m_minimumSwr->setToolTip(tr("A marker on the lowest SWR"));
  m_maximumReturnLoss = new QPushButton(tr("Max RL"), parent);
  m_maximumReturnLoss->setObjectName(QStringLiteral("MarkMaximumReturnLoss"));
  m_maximumReturnLoss->setToolTip(tr("A marker on the highest return loss"));
  m_dips = new QPushButton(tr("Dips"), parent);
  m_dips->setObjectName(QStringLiteral("MarkDips"));
  m_dips->setToolTip(tr("A marker on every dip below the SWR limit (multi-resonance)"));
  m_resonances = new QPushButton(tr("X = 0"), parent);
  m_resonances->setObjectName(QStringLiteral("MarkResonances"));
  m_resonances->setToolTip(tr("A marker at every crossing of X = 0 (resonances)"));
  m_reference = new QComboBox(parent);
  m_reference->setObjectName(QStringLiteral("MarkerReference"));
  m_reference->setToolTip(tr("The marker the others are measured against"));
  m_removeAll = new QPushButton(tr("Remove markers"), parent);
  m_removeAll->setObjectName(QStringLiteral("RemoveMarkers"));
  for (QPushButton* button : {m_minimumSwr, m_maximumReturnLoss, m_dips, m_resonances, m_removeAll})
    button->setAutoDefault(false);

  MarkerModel* markers = state->markers();
  connect(m_tool, &QToolButton::toggled, markers, &MarkerModel::setClickPlaces);
  connect(markers, &MarkerModel::clickPlacesChanged, m_tool, &QToolButton::setChecked);
  connect(m_frequency, &QLineEdit::returnPressed, this, &MarkerControls::placeTyped);
  connect(m_minimumSwr, &QPushButton::clicked, this, [this] {
    if (const SweepPreview* sweep = m_state->sweep()) markOne(MinimumSwrPoint(*sweep));
  });
  connect(m_maximumReturnLoss, &QPushButton::clicked, this, [this] {
    if (const SweepPreview* sweep = m_state->sweep()) markOne(MaximumReturnLossPoint(*sweep));
  });
  connect(m_dips, &QPushButton::clicked, this, [this] {
    if (const SweepPreview* sweep = m_state->sweep()) markAll(SwrDipPoints(*sweep, m_state->plotChoices().swrLimit));
  });
  connect(m_resonances, &QPushButton::clicked, this, [this] {
    if (const SweepPreview* sweep = m_state->sweep()) markAll(ReactanceZeroPoints(*sweep));
  });
  connect(m_reference, &QComboBox::activated, this, [this](int row) {
    const int number = m_reference->itemData(row).toInt();
    m_state->markers()->setReference(number > 0 ? std::optional(number) : std::nullopt);
  });
  connect(m_removeAll, &QPushButton::clicked, markers, &MarkerModel::removeAll);
  connect(markers, &MarkerModel::markersChanged, this, &MarkerControls::update);
  connect(markers, &MarkerModel::referenceChanged, this, &MarkerControls::listReferences);
  connect(state, &PreviewState::shownChanged, this, &MarkerControls::update);
  connect(state, &PreviewState::unitChanged, this, &MarkerControls::update);
  update();
}

void MarkerControls::addTo(QHBoxLayout* placing, QHBoxLayout* searches) const {
  placing->addWidget(m_tool);
  placing->addWidget(m_frequency);
  placing->addWidget(m_reference);
  placing->addWidget(m_removeAll);
  placing->addStretch(1);
  for (QPushButton* button : {m_minimumSwr, m_maximumReturnLoss, m_dips, m_resonances}) searches->addWidget(button);
  searches->addStretch(1);
}

void MarkerControls::placeTyped() {
  const SweepPreview* sweep = m_state->sweep();
  if (!sweep || sweep->points.empty()) return;
  const std::optional<double> mhz = TypedFrequencyMHz(m_frequency->text(), m_state->unit());
  if (!mhz) return refuseTyped(tr("Type a frequency, such as 14.2 or 14200 kHz"));
  const auto [low, high] =
      std::minmax_element(sweep->points.begin(), sweep->points.end(),
                          [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
  if (*mhz < low->frequencyMHz || *mhz > high->frequencyMHz)
    return refuseTyped(tr("%1 is outside this sweep").arg(m_frequency->text().trimmed()));
  const std::size_t before = m_state->markers()->markers().size();
  const bool placed = m_state->placeMarkerAt(*mhz).has_value();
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

void MarkerControls::markOne(std::optional<std::size_t> point) {
  if (point) m_state->markers()->place(*point);
}

void MarkerControls::markAll(const std::vector<std::size_t>& points) { m_state->markers()->placeEach(points); }

void MarkerControls::update() {
  const SweepPreview* sweep = m_state->sweep();
  const bool any = sweep && !sweep->points.empty();
  for (QWidget* control :
       std::initializer_list<QWidget*>{m_frequency, m_minimumSwr, m_maximumReturnLoss, m_dips, m_resonances})
    control->setEnabled(any);
  m_frequency->setPlaceholderText(tr("Marker at (%1)").arg(m_state->unit().text()));
  m_removeAll->setEnabled(!m_state->markers()->markers().empty());
  listReferences();
}

void MarkerControls::listReferences() {
  const QSignalBlocker quiet(m_reference);
  const MarkerModel* markers = m_state->markers();
  m_reference->clear();
  m_reference->addItem(tr("No reference"), 0);
  for (const MarkerModel::Marker& marker : markers->markers())
    m_reference->addItem(tr("Δ to marker %1").arg(marker.number), marker.number);
  m_reference->setCurrentIndex(std::max(m_reference->findData(markers->reference().value_or(0)), 0));
  m_reference->setEnabled(markers->markers().size() > 1);
}

}  // namespace lobeset::ui
