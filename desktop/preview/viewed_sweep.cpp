#include "viewed_sweep.h"

#include "desktop/preview/preview_loader.h"
#include "touchstone/feed_line_text.h"

namespace lobeset::ui {

std::shared_ptr<const LoadedPreview> ViewedSweep(const std::shared_ptr<const LoadedPreview>& sweep,
                                                 const PreviewView& view) {
  if (!sweep) return sweep;
  const std::shared_ptr<const LoadedPreview>& read = sweep->measured ? sweep->measured : sweep;
  if (!read->status.ok() || read->preview.points.empty() || LeavesAsMeasured(view, read->preview)) return read;
  if (sweep->measured && sweep->view == view) return sweep;
  auto viewed = std::make_shared<LoadedPreview>();
  viewed->path = read->path;
  viewed->status = read->status;
  viewed->draft = read->draft;
  viewed->values = read->values;
  viewed->order = read->order;  // the frequencies stay
  viewed->frequencyDecimals = read->frequencyDecimals;
  viewed->preview = ViewedPreview(read->preview, view);
  viewed->curves = BuildPreviewCurves(viewed->preview);
  viewed->view = view;
  viewed->measured = read;
  return viewed;
}

QString ViewText(const LoadedPreview& sweep) {
  if (!sweep.measured) return {};
  QStringList parts;
  if (const std::optional<FeedLineChange> change = LineChangeOf(sweep.view)) {
    const QString line = QString::fromStdString(DescribeFeedLine(change->line));
    parts << (change->direction == LineDirection::Remove ? QObject::tr("At the antenna: %1 taken out").arg(line)
                                                         : QObject::tr("At the analyzer: %1 put in").arg(line));
  }
  if (!ViewIsExact(sweep.view, sweep.measured->preview))
    parts << QObject::tr("approximate: drawn from the points the envelope of this long sweep keeps");
  return parts.join(QStringLiteral("; "));
}

}  // namespace lobeset::ui
