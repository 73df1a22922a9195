#include "preview_exporter.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "base/byte_source.h"
#include "desktop/preview/archive_name.h"
#include "desktop/preview/picture_sheet.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_summary.h"
#include "preview/sweep_csv.h"

namespace lobeset::ui {
namespace {

// Written beside the target and renamed over it: a failed save leaves the
// file that was there.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

PreviewExporter::PreviewExporter(const PreviewState* state, QWidget* picture, const QLabel* title, QObject* parent)
    : QObject(parent), m_state(state), m_picture(picture), m_title(title), m_prompts(DesktopPrompts()) {}

bool PreviewExporter::saveImage(const QString& path, QSize size) const {
  const PictureSheet sheet(m_picture, m_scrolled);
  const QSize own = sheet.size();
  if (size.isEmpty()) size = own;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return false;  // more than memory allows
  image.fill(m_picture->palette().window().color());
  {
    // One scale for both directions, so that the Smith chart stays round;
    // the picture is centred in a size of another shape.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(double(size.width()) / own.width(), double(size.height()) / own.height());
    painter.translate((size.width() - own.width() * scale) / 2, (size.height() - own.height() * scale) / 2);
    painter.scale(scale, scale);
    sheet.render(&painter);
  }
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  return image.save(&png, "PNG") && WriteWhole(path, png.data());
}

namespace {

// An SVG document of `size` that `draw` paints.
QByteArray SvgDocument(const QSize& size, const QString& title, const std::function<void(QPainter*)>& draw) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(), size));
  // The generator writes the title as it is given, inside XML.
  generator.setTitle(title.toHtmlEscaped());
  generator.setDescription(
      QCoreApplication::translate("lobeset::ui::PreviewExporter", "Sweep preview by %1").arg(QString::fromLatin1(kProgramTitle)));
  {
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    draw(&painter);
  }
  return svg.data();
}

}  // namespace

QByteArray PreviewExporter::svgOf(QWidget* widget, const QString& title) {
  return SvgDocument(widget->size(), title, [widget](QPainter* painter) {
    widget->render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  });
}

bool PreviewExporter::saveSvg(const QString& path) const {
  // The whole picture, the part scrolled out of view under the plots too.
  const PictureSheet sheet(m_picture, m_scrolled);
  const QByteArray svg = SvgDocument(sheet.size(), m_title->text(), [&sheet](QPainter* painter) { sheet.render(painter); });
  return !svg.isEmpty() && WriteWhole(path, svg);
}

bool PreviewExporter::saveCsv(const QString& path) const {
  if (!m_state->sweep()) return false;
  // The file holds the sweep as measured, as lobeset2s1p writes it, whatever
  // line or reference the plots show it through.
  const LoadedPreview& shown = m_state->shown()->measured ? *m_state->shown()->measured : *m_state->shown();
  const SweepPreview* sweep = &shown.preview;
  if (sweep->sweepIndex.empty()) return WriteWhole(path, QByteArray::fromStdString(SweepCsv(*sweep)));
  // A long sweep's preview holds its envelope: every point is read again
  // from the archive, a run at a time.
  Result<FileByteSource> archive = FileByteSource::Open(shown.path);
  QSaveFile file(path);
  if (!archive.ok() || !file.open(QIODevice::WriteOnly)) return false;
  const Status written = StreamSweepCsv(*archive, sweep->kind, shown.values, [&file](std::string_view text) {
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  });
  return written.ok() && file.commit();
}

QWidget* PreviewExporter::dialogParent() const { return m_picture->window(); }

QString PreviewExporter::askSaveFile(const QString& title, const QString& extension, const QString& filter) const {
  const QFileInfo archive(DisplayPath(m_state->shown()->path));
  const QString suggested = archive.dir().filePath(archive.completeBaseName() + extension);
  return m_prompts.chooseSaveFile(dialogParent(), title, suggested, filter);
}

void PreviewExporter::saveImageAs() {
  if (!m_state->sweep()) return;
  const QString path = askSaveFile(tr("Save Preview"), QStringLiteral(".png"), tr("PNG images (*.png)"));
  if (path.isEmpty()) return;
  // Twice the size on screen: sharp when printed or shown on a larger display.
  const QSize size = m_prompts.chooseImageSize(dialogParent(), PictureSheet(m_picture, m_scrolled).size() * 2);
  if (size.isEmpty()) return;
  if (!saveImage(path, size)) m_prompts.warn(dialogParent(), tr("The preview could not be saved as %1.").arg(path));
}

void PreviewExporter::saveSvgAs() {
  if (!m_state->sweep()) return;
  const QString path = askSaveFile(tr("Save Preview"), QStringLiteral(".svg"), tr("SVG images (*.svg)"));
  if (path.isEmpty()) return;
  if (!saveSvg(path)) m_prompts.warn(dialogParent(), tr("The preview could not be saved as %1.").arg(path));
}

void PreviewExporter::saveCsvAs() {
  if (!m_state->sweep()) return;
  const QString path = askSaveFile(tr("Save Sweep"), QStringLiteral(".csv"), tr("CSV files (*.csv)"));
  if (path.isEmpty()) return;
  if (!saveCsv(path)) m_prompts.warn(dialogParent(), tr("The sweep could not be saved as %1.").arg(path));
}

QString PreviewExporter::summaryText() const {
  const std::vector<SweepSummary> summaries = m_state->summaries();
  return summaries.empty() ? QString() : SummaryTable(summaries);
}

void PreviewExporter::copySummary() const {
  if (const QString text = summaryText(); !text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace lobeset::ui
