#include "page_session.h"

#include <new>
#include <utility>

#include "archive/archive_reader.h"
#include "base/file_error.h"
#include "conversion/archive_conversion.h"
#include "conversion/conversion_notices.h"
#include "page_streams.h"
#include "touchstone/output_format.h"

namespace lobeset::web {
namespace {

// One archive the page reads into a file handed to it as it is written, with
// the engine of the desktop's Convert and of lobeset2s1p. The session
// carries the kind from one archive to the next as through one batch: it is
// settled once the description has been read.
StreamedConversion ConvertPageArchive(ConversionSession& carried, double size, const std::string& displayPath,
                                      const std::string& archiveName, const std::string& outputName) {
  StreamedConversion result;
  try {
    const PageArchiveSource archive(static_cast<std::uint64_t>(size), displayPath);
    PageOutputSink output(outputName);
    if (Status present = archive.CheckPresent(); !present.ok()) {
      result.readStatus = std::move(present);
      return result;
    }
    result = ConvertArchiveToSink(
        archive, archiveName, output,
        [&carried](std::optional<InstrumentKind> named) { return carried.SettleKind(named); }, carried.Calibration(),
        carried.Format());
    if (result.ok()) result.writeStatus = output.Flush();
  } catch (const std::bad_alloc&) {
    // Not even the reader's and writer's buffers fit in the page's memory.
    result.readStatus = Status::Failure(ErrorCode::FailedToOpenDocument);
  }
  return result;
}

std::string FailureText(const StreamedConversion& result) {
  if (!result.readStatus.ok()) return Message(result.readStatus);
  if (!result.writeStatus.ok()) return Message(result.writeStatus);
  return {};
}

Result<std::optional<std::string>> ReadDescription(const ByteSource& source) {
  ArchiveReader reader(source);
  if (Result<std::uint64_t> header = reader.Header(); !header.ok()) return std::move(header).status();
  return reader.Description();
}

}  // namespace

PageSession& TheSession() {
  static PageSession session;
  return session;
}

PageConversion ConvertArchive(PageSession& session, double size, const std::string& displayPath,
                              const std::string& archiveName, const std::string& outputName) {
  ConversionSession& carried = session.conversions;
  const StreamedConversion result = ConvertPageArchive(carried, size, displayPath, archiveName, outputName);
  PageConversion conversion;
  conversion.message = FailureText(result);
  conversion.kind = result.ok() ? result.kindUsed : carried.KindForArchiveNamingNone();
  conversion.kindNamed = result.ok() && result.namedKind.has_value();
  if (result.ok() && result.notComputedCount != 0) {
    conversion.notice = NotComputedPointsNotice(displayPath, result.notComputedCount, result.pointCount,
                                                result.namedKind.has_value(), carried.Format());
  }
  return conversion;
}

void BeginBatch(PageSession& session, const std::vector<BatchEntry>& entries) {
  PageBatch& batch = session.batch.emplace();
  batch.extension = FileExtension(session.conversions.Format().file);
  batch.statusText = kBatchSucceededText;  // of a batch with nothing in it
  for (const BatchEntry& entry : entries) {
    batch.jobs.push_back({entry.name, entry.path, OutputFileName(entry.name, batch.extension)});
    batch.isFolder.push_back(entry.isFolder);
    batch.failures.emplace_back();
    batch.replaced.push_back(-1);
  }
  // A download has no file system: its files are told apart by their
  // names, and every list entry is an archive of its own.
  std::vector<std::string> archives;
  for (std::size_t i = 0; i < batch.jobs.size(); ++i) archives.push_back(std::to_string(i));
  batch.overwrites.emplace(std::move(archives));
}

bool ConvertBatchEntry(PageSession& session, std::size_t i, double size) {
  PageBatch& batch = *session.batch;
  const BatchJob& job = batch.jobs.at(i);
  // A folder named like an archive is refused as the desktop's reader
  // refuses anything but a regular file, without being read.
  std::string& failure = batch.failures[i];
  if (batch.isFolder[i]) {
    failure = FileErrorText(FileErrorCause::AccessDenied, job.inputPath);
  } else {
    const StreamedConversion converted =
        ConvertPageArchive(session.conversions, size, job.inputPath, job.name, job.outputPath);
    failure = FailureText(converted);
    if (failure.empty() && converted.notComputedCount != 0) {
      batch.pointNotices.push_back(NotComputedPointsNotice(job.inputPath, converted.notComputedCount,
                                                           converted.pointCount, converted.namedKind.has_value(),
                                                           session.conversions.Format()));
    }
  }
  BatchResult& result = batch.result;
  if (failure.empty()) {
    result.convertedIndices.push_back(i);
    if (const auto earlier = batch.overwrites->Converted(i, job.outputPath, job.outputPath)) {
      result.overwrites.push_back({i, *earlier});
      batch.replaced[i] = static_cast<int>(*earlier);
    }
  } else {
    result.failedNames.push_back(job.name);
  }
  result.resultText = result.ok() ? kBatchSucceededText : kBatchFailedText;
  batch.statusText = BatchStatusText(result, batch.jobs, batch.pointNotices);
  return failure.empty();
}

PageSweep OpenArchive(const PageSession& session, double size, const std::string& displayPath) {
  PageSweep sweep;
  sweep.name = displayPath.substr(displayPath.find_last_of('/') + 1);
  try {
    // The records stream through the preview a run at a time; the
    // description is read again afterwards, a few bytes at the end.
    const PageArchiveSource source(static_cast<std::uint64_t>(size), displayPath);
    Status present = source.CheckPresent();
    Result<SweepPreview> preview = present.ok()
                                       ? LoadSweepPreview(source, session.conversions.KindForArchiveNamingNone(),
                                                          session.conversions.Calibration())
                                       : Result<SweepPreview>(std::move(present));
    std::optional<std::string> description;
    if (preview.ok()) {
      Result<std::optional<std::string>> read = ReadDescription(source);
      if (read.ok()) {
        description = std::move(read).value();
      } else {
        preview = std::move(read).status();  // the file went away meanwhile
      }
    }
    sweep.status = preview.status();
    if (preview.ok()) {
      if (description) sweep.description = description->substr(0, description->find('\0'));
      sweep.preview = std::move(preview).value();
    }
  } catch (const std::bad_alloc&) {
    // The points of a preview are held in memory; an archive too large for
    // the page's is refused as the desktop refuses one too large for the
    // machine's.
    sweep = PageSweep{};
    sweep.status = Status::Failure(ErrorCode::FailedToOpenDocument);
  }
  return sweep;
}

}  // namespace lobeset::web
