#include "feed_line_panel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "desktop/preview/button_rows.h"
#include "desktop/preview/preview_state.h"
#include "line/cable_presets.h"

namespace lobeset::ui {
namespace {

constexpr double kHzPerMHz = 1e6;
constexpr int kCustom = 0;  // the cable combo's first entry; presets follow in their order

// The reference choices: the calibration's (what the files use), 50, 75, typed.
enum ReferenceChoice { kAsConverted, kFifty, kSeventyFive, kTyped };

QDoubleSpinBox* NewField(const char* name, double low, double high, int decimals, const QString& suffix,
                         QWidget* parent) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(low, high);
  field->setDecimals(decimals);
  field->setSuffix(suffix);
  // A typed value counts once it is entered, not at every keystroke: each
  // change computes every point again.
  field->setKeyboardTracking(false);
  return field;
}

void AddToGroup(QHBoxLayout* group, std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) group->addWidget(widget);
  group->addStretch(1);
}

}  // namespace

FeedLinePanel::FeedLinePanel(PreviewState* state, QWidget* parent)
    : QGroupBox(tr("Feed line"), parent), m_state(state) {
  setObjectName(QStringLiteral("FeedLinePanel"));
  createControls();
  showView();
  connect(state, &PreviewState::viewChanged, this, &FeedLinePanel::showView);
}

void FeedLinePanel::createControls() {
  m_cable = new QComboBox(this);
  m_cable->setObjectName(QStringLiteral("FeedLineCable"));
  m_cable->addItem(tr("Custom"));
  for (const CablePreset& cable : CablePresets())
    m_cable->addItem(QString::fromUtf8(cable.displayName.data(), static_cast<qsizetype>(cable.displayName.size())));
  m_length = NewField("FeedLineLength", 0.01, 100'000, 2, tr(" m"), this);
  m_velocityFactor = NewField("FeedLineVelocityFactor", 0.01, 1, 3, {}, this);
  m_z0 = NewField("FeedLineZ0", 1, 10'000, 1, tr(" Ohm"), this);
  m_loss = NewField("FeedLineLoss", 0, 1000, 2, tr(" dB/100 m"), this);
  m_lossMHz = NewField("FeedLineLossFrequency", 0.001, 100'000, 3, tr(" MHz"), this);

  m_measuredAt = new QComboBox(this);
  m_measuredAt->setObjectName(QStringLiteral("FeedLineMeasuredAt"));
  m_measuredAt->addItem(tr("Measured at the analyzer (line taken out)"));
  m_measuredAt->addItem(tr("Measured at the antenna (line put in)"));
  m_atAnalyzer = new QRadioButton(tr("at the analyzer"), this);
  m_atAnalyzer->setObjectName(QStringLiteral("FeedLineAtAnalyzer"));
  m_atAntenna = new QRadioButton(tr("at the antenna"), this);
  m_atAntenna->setObjectName(QStringLiteral("FeedLineAtAntenna"));
  auto* shownAt = new QButtonGroup(this);
  shownAt->addButton(m_atAnalyzer);
  shownAt->addButton(m_atAntenna);

  m_reference = new QComboBox(this);
  m_reference->setObjectName(QStringLiteral("ReferenceImpedance"));
  m_reference->addItem(tr("Rswr (as converted)"));
  m_reference->addItem(tr("50 Ohm"));
  m_reference->addItem(tr("75 Ohm"));
  m_reference->addItem(tr("Typed:"));
  m_referenceOhms = NewField("ReferenceImpedanceOhms", 0.001, 1e6, 3, tr(" Ohm"), this);
  m_referenceOhms->setValue(50);

  // Rows of two groups, each stacked a group a row only when the window is
  // too narrow for two, so that the panel never makes the preview wider and
  // takes no more of the plots' height than it must.
  auto* cable = new ButtonRows(this);
  AddToGroup(cable->addGroup(), {m_cable, m_length});
  AddToGroup(cable->addGroup(), {new QLabel(tr("VF"), this), m_velocityFactor, new QLabel(tr("Z0"), this), m_z0});
  auto* loss = new ButtonRows(this);
  AddToGroup(loss->addGroup(), {new QLabel(tr("Loss"), this), m_loss, new QLabel(tr("at"), this), m_lossMHz});
  AddToGroup(loss->addGroup(), {m_measuredAt});
  auto* ends = new ButtonRows(this);
  AddToGroup(ends->addGroup(), {new QLabel(tr("Shown"), this), m_atAnalyzer, m_atAntenna});
  AddToGroup(ends->addGroup(), {new QLabel(tr("Reference"), this), m_reference, m_referenceOhms});
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(cable);
  rows->addWidget(loss);
  rows->addWidget(ends);

  connect(m_cable, &QComboBox::currentIndexChanged, this, &FeedLinePanel::cableChosen);
  connect(m_length, &QDoubleSpinBox::valueChanged, this, &FeedLinePanel::viewEdited);
  for (QDoubleSpinBox* figure : {m_velocityFactor, m_z0, m_loss, m_lossMHz}) {
    // Figures of its own make the line a custom one.
    connect(figure, &QDoubleSpinBox::valueChanged, this, [this] {
      if (m_showing) return;
      {
        const QSignalBlocker quiet(m_cable);
        m_cable->setCurrentIndex(kCustom);
      }
      viewEdited();
    });
  }
  connect(m_measuredAt, &QComboBox::currentIndexChanged, this, &FeedLinePanel::viewEdited);
  connect(m_atAntenna, &QRadioButton::toggled, this, &FeedLinePanel::viewEdited);
  connect(m_reference, &QComboBox::currentIndexChanged, this, &FeedLinePanel::viewEdited);
  connect(m_referenceOhms, &QDoubleSpinBox::valueChanged, this, &FeedLinePanel::viewEdited);
}

void FeedLinePanel::showView() {
  const PreviewView& view = m_state->view();
  m_showing = true;
  int cable = kCustom;
  for (std::size_t i = 0; i < CablePresets().size(); ++i)
    if (view.line.cableName == CablePresets()[i].displayName) cable = static_cast<int>(i) + 1;
  m_cable->setCurrentIndex(cable);
  m_length->setValue(view.line.lengthMetres);
  m_velocityFactor->setValue(view.line.velocityFactor);
  m_z0->setValue(view.line.z0Ohms);
  m_loss->setValue(view.line.lossDbPer100m);
  if (view.line.lossFrequencyHz > 0) m_lossMHz->setValue(view.line.lossFrequencyHz / kHzPerMHz);
  m_measuredAt->setCurrentIndex(view.measuredAt == LineEnd::Analyzer ? 0 : 1);
  (view.shownAt == LineEnd::Analyzer ? m_atAnalyzer : m_atAntenna)->setChecked(true);
  if (!view.referenceOhms) {
    m_reference->setCurrentIndex(kAsConverted);
  } else if (*view.referenceOhms == 50) {
    m_reference->setCurrentIndex(kFifty);
  } else if (*view.referenceOhms == 75) {
    m_reference->setCurrentIndex(kSeventyFive);
  } else {
    m_reference->setCurrentIndex(kTyped);
    m_referenceOhms->setValue(*view.referenceOhms);
  }
  m_referenceOhms->setEnabled(m_reference->currentIndex() == kTyped);
  m_showing = false;
}

void FeedLinePanel::cableChosen() {
  if (m_showing) return;
  const int chosen = m_cable->currentIndex();
  if (chosen != kCustom) {
    const CablePreset& cable = CablePresets()[static_cast<std::size_t>(chosen - 1)];
    m_showing = true;
    m_velocityFactor->setValue(cable.velocityFactor);
    m_z0->setValue(cable.z0Ohms);
    m_loss->setValue(cable.lossDbPer100m);
    m_lossMHz->setValue(cable.lossFrequencyHz / kHzPerMHz);
    m_showing = false;
  }
  viewEdited();
}

void FeedLinePanel::viewEdited() {
  if (m_showing) return;
  m_referenceOhms->setEnabled(m_reference->currentIndex() == kTyped);
  m_state->setView(editedView());
}

PreviewView FeedLinePanel::editedView() const {
  PreviewView view;
  const int cable = m_cable->currentIndex();
  if (cable != kCustom) {
    // The preset's own figures, not their rounding in the fields.
    view.line = LineOfCable(CablePresets()[static_cast<std::size_t>(cable - 1)], m_length->value());
  } else {
    view.line = {m_length->value(), m_velocityFactor->value(),      m_z0->value(),
                 m_loss->value(),   m_lossMHz->value() * kHzPerMHz, {}};
  }
  view.measuredAt = m_measuredAt->currentIndex() == 0 ? LineEnd::Analyzer : LineEnd::Antenna;
  view.shownAt = m_atAnalyzer->isChecked() ? LineEnd::Analyzer : LineEnd::Antenna;
  switch (m_reference->currentIndex()) {
    case kFifty:
      view.referenceOhms = 50;
      break;
    case kSeventyFive:
      view.referenceOhms = 75;
      break;
    case kTyped:
      view.referenceOhms = m_referenceOhms->value();
      break;
    default:
      break;
  }
  return view;
}

}  // namespace lobeset::ui
