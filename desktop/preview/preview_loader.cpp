#include "preview_loader.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "archive/archive_reader.h"
#include "base/byte_source.h"
#include "base/memory_room.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/touchstone_loading.h"
#include "preview/sweep_envelope.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset::ui {
namespace {

using Loaded = std::shared_ptr<const LoadedPreview>;

// The archive's point count; nothing when the header cannot be read (the
// preview's reading then says why).
std::optional<std::uint64_t> PointCount(const std::string& path) {
  Result<FileByteSource> file = FileByteSource::Open(path);
  if (!file.ok()) return std::nullopt;
  ArchiveReader reader(*file);
  const Result<std::uint64_t> count = reader.Header();
  return count.ok() ? std::optional(*count) : std::nullopt;
}

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

// Points a first picture of a long sweep is drawn from, and the length
// from which one is drawn: reading them takes milliseconds, reading the
// whole sweep seconds.
constexpr std::size_t kDraftPoints = 4096;
constexpr std::uint64_t kDraftFrom = 64 * kDraftPoints;

// The first picture of a long sweep, from some of its points; nothing for a
// short sweep or one whose header or description cannot be read (the whole
// reading says why).
Loaded Draft(const std::string& path, std::uint64_t count, InstrumentKind kindIfUnnamed,
             const CalibrationValues& values) {
  if (count < kDraftFrom) return nullptr;
  Result<FileByteSource> file = FileByteSource::Open(path);
  if (!file.ok()) return nullptr;
  Result<SweepPreview> sample = SampleSweepPreview(*file, kDraftPoints, kindIfUnnamed, values);
  if (!sample.ok()) return nullptr;
  auto draft = std::make_shared<LoadedPreview>();
  draft->path = path;
  draft->draft = true;
  draft->preview = std::move(sample).value();
  draft->curves = BuildPreviewCurves(draft->preview);
  return draft;
}

// Hands on a first picture of a long sweep, then the whole preview (or its
// failure); nothing once a newer request has superseded this one.
void Load(QPromise<Loaded>& promise, const std::string& path, InstrumentKind kindIfUnnamed,
          const CalibrationValues& values, std::uint64_t generation,
          const std::shared_ptr<std::atomic<std::uint64_t>>& newest) {
  if (newest->load() != generation) return;  // superseded while queued
  if (IsTouchstoneFileName(path)) {
    promise.addResult(LoadTouchstonePreview(path));
    return;
  }
  auto result = std::make_shared<LoadedPreview>();
  result->path = path;
  result->values = values;
  bool envelope = false;
  // A sweep too long for the memory left is refused before it is read: the
  // kernel would otherwise end the program part-way, under a cgroup's or an
  // address-space limit sooner than at the machine's.
  if (const std::optional<std::uint64_t> count = PointCount(path)) {
    envelope = *count >= kEnvelopeFrom;
    if (std::optional<QString> tooLong = TooLongToPreviewText(*count, MemoryRoomBytes())) {
      result->status = Status::Failure(ErrorCode::FailedToOpenDocument);
      result->failure = *tooLong;
      promise.addResult(result);
      return;
    }
    if (Loaded draft = Draft(path, *count, kindIfUnnamed, values)) {
      if (newest->load() != generation) return;
      promise.addResult(std::move(draft));
    }
  }
  Result<SweepPreview> load = envelope ? LoadSweepEnvelope(path, kEnvelopeBlocks, kindIfUnnamed, values)
                                       : LoadSweepPreview(path, kindIfUnnamed, values);
  if (!load.ok()) {
    result->status = std::move(load).status();
    result->failure = QString::fromUtf8(Message(result->status));
  } else {
    result->preview = std::move(load).value();
    result->curves = BuildPreviewCurves(result->preview);
    result->order = FrequencyOrder(result->preview.points);
    result->frequencyDecimals = FrequencyDecimals(result->preview);
  }
  promise.addResult(std::move(result));
}

}  // namespace

std::uint64_t PreviewBytes(std::uint64_t points) {
  if (points < kEnvelopeFrom) return points * kPreviewBytesPerPoint;
  // The envelope's points, with their places in the sweep.
  return std::uint64_t{kEnvelopeBlocks} * kEnvelopeHeldPerBlock * (kPreviewBytesPerPoint + sizeof(std::uint64_t));
}

std::optional<QString> TooLongToPreviewText(std::uint64_t points, std::uint64_t roomBytes) {
  const std::uint64_t bytes = PreviewBytes(points);
  if (bytes <= roomBytes) return std::nullopt;
  return QStringLiteral(
             "This sweep's %1 points need about %2 MB of memory to preview, more than the %3 MB "
             "this program can still take. It can still be converted.")
      .arg(points)
      .arg((bytes + kMegabyte - 1) / kMegabyte)
      .arg(roomBytes / kMegabyte);
}

PreviewLoader::PreviewLoader(QObject* parent)
    : QObject(parent), m_newest(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

// Workers still running hold their own copy of the counter and of their
// arguments; their watchers go with this object, so nothing is delivered.
PreviewLoader::~PreviewLoader() { cancel(); }

void PreviewLoader::request(const std::string& path, InstrumentKind kindIfUnnamed, const CalibrationValues& values) {
  const std::uint64_t generation = ++*m_newest;
  auto* watcher = new QFutureWatcher<Loaded>(this);
  connect(watcher, &QFutureWatcher<Loaded>::resultReadyAt, this, [this, watcher, generation](int index) {
    const Loaded result = watcher->resultAt(index);
    if (!result || generation != m_newest->load()) return;
    if (result->draft) {
      emit drafted(result);
    } else {
      emit loaded(result);
    }
  });
  connect(watcher, &QFutureWatcher<Loaded>::finished, watcher, &QObject::deleteLater);
  watcher->setFuture(QtConcurrent::run(Load, path, kindIfUnnamed, values, generation, m_newest));
}

void PreviewLoader::cancel() { ++*m_newest; }

}  // namespace lobeset::ui
