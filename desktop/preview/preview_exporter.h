#pragma once
// What leaves the preview: the picture of the plots and texts as PNG or SVG,
// the previewed sweep as CSV, and the drawn sweeps' summary on the
// clipboard. Each file is replaced whole or not at all.

#include <QObject>
#include <QSize>
#include <QString>

#include "desktop/form/prompts.h"

class QLabel;
class QScrollArea;
class QWidget;

namespace lobeset::ui {

class PreviewState;

class PreviewExporter : public QObject {
  Q_OBJECT

 public:
  // `picture` is what the images show, titled by `title`'s text in SVG.
  PreviewExporter(const PreviewState* state, QWidget* picture, const QLabel* title, QObject* parent = nullptr);

  // A part of the picture that scrolls (the information under the plots):
  // the images show all of it.
  void setScrolledPart(const QScrollArea* area) { m_scrolled = area; }

  // Where the save commands ask for a file name and an image size, and warn.
  void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }

  // The picture as a PNG image of `size` pixels (its own size when empty),
  // as SVG, and the previewed sweep as CSV; false when it cannot be written.
  [[nodiscard]] bool saveImage(const QString& path, QSize size = {}) const;
  [[nodiscard]] bool saveSvg(const QString& path) const;
  [[nodiscard]] bool saveCsv(const QString& path) const;

  // `widget` drawn as an SVG document titled `title`; empty when it cannot be drawn.
  [[nodiscard]] static QByteArray svgOf(QWidget* widget, const QString& title);

  // The same, a file name (beside the archive) and an image size asked for
  // first; a failure is warned of. Nothing while no sweep is shown.
  void saveImageAs();
  void saveSvgAs();
  void saveCsvAs();

  // Every drawn sweep, one tab-separated row each under a header; empty
  // when none is drawn. What copySummary() puts on the clipboard.
  [[nodiscard]] QString summaryText() const;
  void copySummary() const;

 private:
  [[nodiscard]] QString askSaveFile(const QString& title, const QString& extension, const QString& filter) const;
  [[nodiscard]] QWidget* dialogParent() const;

  const PreviewState* m_state;
  QWidget* m_picture;
  const QLabel* m_title;
  const QScrollArea* m_scrolled = nullptr;
  Prompts m_prompts;
};

}  // namespace lobeset::ui
