#include "window_reader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "base/byte_source.h"
#include "preview/preview_view.h"
#include "preview/sweep_envelope.h"

namespace lobeset::ui {
namespace {

using Curves = std::shared_ptr<const FrequencyCurves>;

Curves Read(const std::shared_ptr<const LoadedPreview>& shown, SweepRange range, AxisRange window,
            std::uint64_t generation, const std::shared_ptr<std::atomic<std::uint64_t>>& newest) {
  if (newest->load() != generation) return nullptr;  // superseded while queued
  Result<FileByteSource> archive = FileByteSource::Open(shown->path);
  if (!archive.ok()) return nullptr;
  Result<std::vector<PreviewPoint>> points = ReadPreviewPoints(
      *archive, range.first, static_cast<std::size_t>(range.count), shown->preview.kind, shown->values);
  if (!points.ok() || newest->load() != generation) return nullptr;
  // Seen as the rest of the sweep is, through the same line and reference.
  if (shown->measured) ViewPoints(*points, shown->view, shown->measured->preview.referenceOhms);
  return std::make_shared<const FrequencyCurves>(WindowCurvesOf(*points, window));
}

}  // namespace

WindowReader::WindowReader(QObject* parent)
    : QObject(parent), m_newest(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

WindowReader::~WindowReader() { cancel(); }

void WindowReader::request(std::shared_ptr<const LoadedPreview> shown, SweepRange range, AxisRange window) {
  const std::uint64_t generation = ++*m_newest;
  auto* watcher = new QFutureWatcher<Curves>(this);
  connect(watcher, &QFutureWatcher<Curves>::finished, this, [this, watcher, generation, shown, window] {
    watcher->deleteLater();
    if (generation != m_newest->load()) return;
    if (const Curves curves = watcher->result()) emit read(shown, window, curves);
  });
  watcher->setFuture(QtConcurrent::run(Read, shown, range, window, generation, m_newest));
}

void WindowReader::cancel() { ++*m_newest; }

}  // namespace lobeset::ui
