#include "before_after_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "preview/before_after.h"

namespace lobeset::ui {
namespace {

QComboBox* NewSweepList(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

}  // namespace

BeforeAfterView::BeforeAfterView(PreviewState* state, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_before(NewSweepList("BeforeSweep", this)),
      m_after(NewSweepList("AfterSweep", this)),
      m_line(new QLabel(this)) {
  setObjectName(QStringLiteral("BeforeAfter"));
  m_before->setToolTip(tr("The sweep before the change"));
  m_after->setToolTip(tr("The sweep after it"));
  m_line->setObjectName(QStringLiteral("BeforeAfterLine"));
  m_line->setWordWrap(true);
  m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(tr("Before:"), this));
  choices->addWidget(m_before);
  choices->addWidget(new QLabel(tr("after:"), this));
  choices->addWidget(m_after);
  choices->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(choices);
  layout->addWidget(m_line);

  connect(m_before, &QComboBox::currentIndexChanged, this, &BeforeAfterView::showChange);
  connect(m_after, &QComboBox::currentIndexChanged, this, &BeforeAfterView::showChange);
  for (const auto signal : {&PreviewState::shownChanged, &PreviewState::pinsChanged, &PreviewState::viewChanged})
    connect(state, signal, this, &BeforeAfterView::sweepsChanged);
  connect(state, &PreviewState::plotChoicesChanged, this, &BeforeAfterView::showChange);
  sweepsChanged();
}

QString BeforeAfterView::lineText() const { return m_line->text(); }

const LoadedPreview* BeforeAfterView::chosen(const QComboBox* box) const {
  const int row = box->currentIndex();
  return row >= 0 && row < static_cast<int>(m_drawn.size()) ? m_drawn[static_cast<std::size_t>(row)].sweep.get()
                                                            : nullptr;
}

// Each list keeps its sweep while it is drawn, found again by its place
// when the view replaced every sweep; "after" on the newest sweep moves on
// to the next one previewed. At first, and when its sweep is gone, the
// earliest sweep is before and the newest after.
void BeforeAfterView::sweepsChanged() {
  const std::vector<Drawn> old = std::move(m_drawn);
  m_drawn = m_state->drawnSweeps();
  const int newest = std::max(static_cast<int>(m_drawn.size()) - 1, 0);
  const auto kept = [&](const QComboBox* box, int fallback, bool followsNewest) {
    const int row = box->currentIndex();
    if (row < 0 || row >= static_cast<int>(old.size())) return fallback;
    if (followsNewest && row == static_cast<int>(old.size()) - 1) return newest;
    for (std::size_t i = 0; i < m_drawn.size(); ++i)
      if (m_drawn[i].sweep == old[static_cast<std::size_t>(row)].sweep) return static_cast<int>(i);
    return old.size() == m_drawn.size() ? row : fallback;
  };
  const int before = kept(m_before, 0, false);
  const int after = kept(m_after, newest, true);
  {
    const QSignalBlocker quietBefore(m_before), quietAfter(m_after);
    m_before->clear();
    m_after->clear();
    for (const Drawn& drawn : m_drawn) {
      m_before->addItem(drawn.name);
      m_after->addItem(drawn.name);
    }
    m_before->setCurrentIndex(m_drawn.empty() ? -1 : before);
    m_after->setCurrentIndex(m_drawn.empty() ? -1 : after);
  }
  setVisible(m_drawn.size() >= 2);
  showChange();
}

void BeforeAfterView::showChange() {
  const LoadedPreview* before = chosen(m_before);
  const LoadedPreview* after = chosen(m_after);
  if (!before || !after) {
    m_line->clear();
    return;
  }
  const double limit = m_state->plotChoices().swrLimit;
  const BeforeAfter change =
      CompareBeforeAfter(ComputeSweepNumbers(before->preview, limit), ComputeSweepNumbers(after->preview, limit));
  m_line->setText(
      QString::fromStdString(BeforeAfterText(change, std::max(before->frequencyDecimals, after->frequencyDecimals))));
}

}  // namespace lobeset::ui
