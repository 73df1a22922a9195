#include "pin_controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_state.h"

namespace lobeset::ui {

PinControls::PinControls(PreviewState* state, QWidget* parent) : QObject(parent), m_state(state) {
  m_pin = new QPushButton(tr("Pin"), parent);
  m_pin->setObjectName(QStringLiteral("PreviewPin"));
  m_pin->setToolTip(tr("Keep this sweep drawn while you preview others (P)"));
  m_list = new QComboBox(parent);
  m_list->setObjectName(QStringLiteral("PinnedSweeps"));
  // Room for a short name: the list must not push the Save buttons away.
  m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_list->setMinimumContentsLength(10);
  m_unpin = new QPushButton(tr("Unpin"), parent);
  m_unpin->setObjectName(QStringLiteral("PreviewUnpin"));
  m_unpin->setToolTip(tr("Stop drawing the pinned sweep chosen beside"));
  m_unpinAll = new QPushButton(tr("Unpin all"), parent);
  m_unpinAll->setObjectName(QStringLiteral("PreviewUnpinAll"));
  for (QPushButton* button : {m_pin, m_unpin, m_unpinAll}) button->setAutoDefault(false);

  PinModel* pins = state->pins();
  m_list->setModel(pins);
  // The list keeps the place chosen in it, not the sweep that was there:
  // after an unpin the next one down (or the last) is chosen.
  connect(pins, &PinModel::rowsAboutToBeRemoved, this, [this] { m_chosen = m_list->currentIndex(); });
  connect(pins, &PinModel::rowsRemoved, this,
          [this] { m_list->setCurrentIndex(std::min(std::max(m_chosen, 0), m_list->count() - 1)); });

  connect(m_pin, &QPushButton::clicked, state, &PreviewState::pinShown);
  connect(m_unpin, &QPushButton::clicked, this, [this] {
    if (m_list->currentIndex() >= 0) m_state->pins()->unpin(static_cast<std::size_t>(m_list->currentIndex()));
  });
  connect(m_unpinAll, &QPushButton::clicked, pins, &PinModel::unpinAll);
  connect(state, &PreviewState::pinsChanged, this, &PinControls::update);
  connect(state, &PreviewState::shownChanged, this, &PinControls::update);
  update();
}

void PinControls::addTo(QHBoxLayout* row) const {
  row->addWidget(m_pin);
  row->addWidget(m_list, 1);
  row->addWidget(m_unpin);
  row->addWidget(m_unpinAll);
  row->addStretch(1);
}

void PinControls::update() {
  const bool anyPinned = m_state->pins()->rowCount() > 0;
  m_list->setVisible(anyPinned);
  m_unpin->setEnabled(anyPinned);
  m_unpinAll->setEnabled(anyPinned);
  m_pin->setEnabled(m_state->canPinShown());
}

}  // namespace lobeset::ui
