#include "info_splitter.h"

#include <QEvent>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

namespace lobeset::ui {

InfoSplitter::InfoSplitter(QWidget* plots, QWidget* info, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), m_area(new QScrollArea(this)) {
  setObjectName(QStringLiteral("PreviewInfoSplitter"));
  m_area->setObjectName(QStringLiteral("PreviewInfoArea"));
  m_area->setWidgetResizable(true);
  m_area->setFrameShape(QFrame::NoFrame);
  m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_area->setWidget(info);
  // A line of text stays in view, however far the handle is dragged.
  m_area->setMinimumHeight(fontMetrics().height() + 4);
  addWidget(plots);
  addWidget(m_area);
  setChildrenCollapsible(false);
  setStretchFactor(0, 1);
  setStretchFactor(1, 0);
  info->installEventFilter(this);
  connect(this, &QSplitter::splitterMoved, this, [this] { m_dragged = true; });
}

void InfoSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  shareRoom();
}

// The information's layout asks for another height when rows come and go.
bool InfoSplitter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_area->widget() && event->type() == QEvent::LayoutRequest && !m_sharing) {
    m_sharing = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_sharing = false;
          shareRoom();
        },
        Qt::QueuedConnection);
  }
  return QSplitter::eventFilter(watched, event);
}

void InfoSplitter::shareRoom() {
  if (m_dragged) return;
  const int room = height() - handleWidth();
  if (room <= 0) return;
  const QWidget* info = m_area->widget();
  const int width = m_area->viewport()->width();
  const int wanted = info->hasHeightForWidth() ? info->heightForWidth(width) : info->sizeHint().height();
  const int most = static_cast<int>(std::floor(room * kMostInfoShare));
  const int lower = std::clamp(wanted, m_area->minimumHeight(), std::max(most, m_area->minimumHeight()));
  const QList<int> shares{room - lower, lower};
  if (sizes() != shares) setSizes(shares);
}

}  // namespace lobeset::ui
