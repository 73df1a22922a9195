#pragma once
// The plots above, what is read off them below (every drawn sweep at the
// cursor, the difference plot, the markers, the readouts), and a handle
// between. The lower part scrolls in its own area: until the handle is
// dragged it gets the height it needs, but never more than kMostInfoShare
// of the room, so that the plots keep a readable share however many sweeps
// and markers are listed.

#include <QSplitter>

class QScrollArea;

namespace lobeset::ui {

class InfoSplitter : public QSplitter {
  Q_OBJECT

 public:
  static constexpr double kMostInfoShare = 0.3;

  InfoSplitter(QWidget* plots, QWidget* info, QWidget* parent = nullptr);

  // Where the information scrolls; its widget is the whole information.
  [[nodiscard]] QScrollArea* infoArea() const { return m_area; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void shareRoom();

  QScrollArea* m_area;
  bool m_dragged = false;  // the user's share is kept from then on
  bool m_sharing = false;  // a share is on its way
};

}  // namespace lobeset::ui
