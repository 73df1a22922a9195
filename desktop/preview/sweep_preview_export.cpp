// Saving the preview: the plots as PNG or SVG, the sweep as CSV.

#include "sweep_preview_widget.h"
#include <QClipboard>
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QGuiApplication>
#include <QShortcut>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "base/byte_source.h"
#include "preview/sweep_csv.h"
#include "desktop/preview/button_rows.h"
#include "desktop/preview/marker_table.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/window_reader.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_summary.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {
namespace {

QString DisplayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Written beside the target and renamed over it: a failed save leaves the
// file that was there.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool SweepPreviewWidget::saveImage(const QString& path, QSize size) {
  const QSize own = m_picture->size();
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
    m_picture->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  return image.save(&png, "PNG") && WriteWhole(path, png.data());
}

bool SweepPreviewWidget::saveSvg(const QString& path) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&svg);
  generator.setSize(m_picture->size());
  generator.setViewBox(QRect(QPoint(), m_picture->size()));
  generator.setTitle(m_title->text());
  generator.setDescription(tr("Sweep preview by %1").arg(QString::fromLatin1(kProgramTitle)));
  {
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    m_picture->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  return WriteWhole(path, svg.data());
}

bool SweepPreviewWidget::saveCsv(const QString& path) {
  if (!preview()) return false;
  if (preview()->sweepIndex.empty()) return WriteWhole(path, QByteArray::fromStdString(SweepCsv(*preview())));
  // A long sweep's preview holds its envelope: every point is read again
  // from the archive, a run at a time.
  Result<FileByteSource> archive = FileByteSource::Open(m_shown->path);
  QSaveFile file(path);
  if (!archive.ok() || !file.open(QIODevice::WriteOnly)) return false;
  const Status written = StreamSweepCsv(*archive, preview()->kind, m_shown->values, [&file](std::string_view text) {
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  });
  return written.ok() && file.commit();
}

QString SweepPreviewWidget::askSaveFile(const QString& title, const QString& extension, const QString& filter) {
  const QFileInfo archive(DisplayPath(m_shown->path));
  const QString suggested = archive.dir().filePath(archive.completeBaseName() + extension);
  return m_prompts.chooseSaveFile(window(), title, suggested, filter);
}

void SweepPreviewWidget::onSaveImage() {
  if (!preview()) return;
  const QString path = askSaveFile(tr("Save Preview"), QStringLiteral(".png"), tr("PNG images (*.png)"));
  if (path.isEmpty()) return;
  // Twice the size on screen: sharp when printed or shown on a larger display.
  const QSize size = m_prompts.chooseImageSize(window(), m_picture->size() * 2);
  if (size.isEmpty()) return;
  if (!saveImage(path, size)) m_prompts.warn(window(), tr("The preview could not be saved as %1.").arg(path));
}

void SweepPreviewWidget::onSaveSvg() {
  if (!preview()) return;
  const QString path = askSaveFile(tr("Save Preview"), QStringLiteral(".svg"), tr("SVG images (*.svg)"));
  if (path.isEmpty()) return;
  if (!saveSvg(path)) m_prompts.warn(window(), tr("The preview could not be saved as %1.").arg(path));
}

void SweepPreviewWidget::onSaveCsv() {
  if (!preview()) return;
  const QString path = askSaveFile(tr("Save Sweep"), QStringLiteral(".csv"), tr("CSV files (*.csv)"));
  if (path.isEmpty()) return;
  if (!saveCsv(path)) m_prompts.warn(window(), tr("The sweep could not be saved as %1.").arg(path));
}

}  // namespace lobeset::ui
