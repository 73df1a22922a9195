/*
 * Loads a sweep preview on a worker thread and delivers only the newest one asked for. Each
 * request or cancel raises a shared counter, and a load carries the value it was started with;
 * when the two differ, the load is skipped or its result dropped.
 */
#include "preview_loader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "ui/preview/preview_readout.h"

namespace lobeset::ui {
namespace {

using Loaded = std::shared_ptr<const LoadedPreview>;

// Null means superseded; a failed load still returns an object, with its status set and no curves.
Loaded Load(const std::string& path, InstrumentKind kindIfUnnamed,
            const CalibrationValues& values, std::uint64_t generation,
            const std::shared_ptr<std::atomic<std::uint64_t>>& newest) {
  if (newest->load() != generation) return nullptr;  // superseded while queued
  auto result = std::make_shared<LoadedPreview>();
  result->path = path;
  Result<SweepPreview> load = LoadSweepPreview(path, kindIfUnnamed, values);
  if (!load.ok()) {
    result->status = std::move(load).status();
  } else {
    result->preview = std::move(load).value();
    result->curves = BuildPreviewCurves(result->preview);
    result->order = FrequencyOrder(result->preview.points);
    result->frequencyDecimals = FrequencyDecimals(result->preview);
  }
  return result;
}

}  // namespace

PreviewLoader::PreviewLoader(QObject* parent)
    : QObject(parent), m_newest(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

// Workers still running hold their own copy of the counter and of their
// arguments; their watchers go with this object, so nothing is delivered.
PreviewLoader::~PreviewLoader() { cancel(); }

void PreviewLoader::request(const std::string& path, InstrumentKind kindIfUnnamed, const CalibrationValues& values) {
  const std::uint64_t generation = ++*m_newest;
  auto* watcher = new QFutureWatcher<Loaded>(this);
  // Connected before setFuture, so that the end of a very short load is not missed. The counter is
  // compared again because a newer request may come while the load runs: if load 1 ends after
  // request 2, 1 != 2 and nothing is emitted.
  connect(watcher, &QFutureWatcher<Loaded>::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    const Loaded result = watcher->result();
    if (result && generation == m_newest->load()) emit loaded(result);
  });
  watcher->setFuture(QtConcurrent::run(Load, path, kindIfUnnamed, values, generation, m_newest));
}

void PreviewLoader::cancel() { ++*m_newest; }

}  // namespace lobeset::ui
