#include "conversion/archive_conversion.h"

#include <array>
#include <filesystem>

#include "archive/archive_reader.h"
#include "archive/instrument_detection.h"
#include "base/platform.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

// Reads the archive of `source` into the writer `createWriter(kind,
// provenance)` makes (a Result<TouchstoneFileWriter>) once the description
// has settled the kind.
template <typename CreateWriter>
StreamedConversion Convert(const ByteSource& source, const std::string& archiveName, const KindResolver& kindFor,
                           const OutputFormat& format, const BlockParallelism& parallelism, CreateWriter createWriter) {
  StreamedConversion result;
  ArchiveReader reader(source);
  if (const Result<std::uint64_t> header = reader.Header(); !header.ok()) {
    result.readStatus = header.status();
    return result;
  }
  Result<std::optional<std::string>> description = reader.Description();
  if (!description.ok()) {
    // The records come first in the file; a failure reading them is the
    // one to report.
    const Status records = reader.SkipRecords();
    result.readStatus = records.ok() ? std::move(description).status() : records;
    return result;
  }
  if (description->has_value()) result.namedKind = DetectInstrumentKind(**description);
  const KindDecision decision = kindFor(result.namedKind);
  result.kindUsed = decision.kind;
  result.kindChosen = decision.chosen;

  const SweepProvenance provenance{archiveName, format.metadata ? description->value_or(std::string()) : std::string(),
                                   result.namedKind.has_value(), decision.chosen};
  Result<TouchstoneFileWriter> writer = createWriter(result.kindUsed, provenance);
  if (!writer.ok()) {
    result.writeStatus = std::move(writer).status();
    return result;
  }
  if (parallelism.Worth(reader.RecordsLeft())) {
    const BlockOutcome blocks = ConvertRecordsInBlocks(reader, *writer, parallelism);
    if (!blocks.readStatus.ok()) {
      result.readStatus = blocks.readStatus;
      result.namedKind.reset();
      return result;
    }
    result.writeStatus = blocks.writeStatus.ok() ? writer->Commit() : blocks.writeStatus;
    result.pointCount = writer->PointCount();
    result.notComputedCount = writer->NotComputedCount();
    return result;
  }
  std::array<CLobeSet, 256> block;
  for (;;) {
    const Result<std::size_t> read = reader.NextRecords(block);
    if (!read.ok()) {
      result.readStatus = read.status();
      result.namedKind.reset();
      return result;  // the writer's destructor removes the temporary file
    }
    if (*read == 0) break;
    if (Status added = writer->Add(std::span<const CLobeSet>(block.data(), *read)); !added.ok()) {
      result.writeStatus = std::move(added);
      return result;
    }
  }
  result.writeStatus = writer->Commit();
  result.pointCount = writer->PointCount();
  result.notComputedCount = writer->NotComputedCount();
  return result;
}

}  // namespace

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           InstrumentKind kindIfNotNamed, const CalibrationValues& values) {
  return ConvertArchiveStreaming(
      inputPath, outputPath,
      [kindIfNotNamed](std::optional<InstrumentKind> named) { return named.value_or(kindIfNotNamed); }, values);
}

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           const KindResolver& kindFor, const CalibrationValues& values,
                                           const OutputFormat& format, const BlockParallelism& parallelism) {
  Result<FileByteSource> file = FileByteSource::Open(inputPath);
  if (!file.ok()) {
    StreamedConversion result;
    result.readStatus = std::move(file).status();
    return result;
  }
  return Convert(*file, platform::Utf8FromPath(platform::PathFromUtf8(inputPath).filename()), kindFor, format,
                 parallelism, [&](InstrumentKind kind, const SweepProvenance& provenance) {
                   return TouchstoneFileWriter::Create(outputPath, kind, values, format, provenance);
                 });
}

StreamedConversion ConvertArchiveToSink(const ByteSource& archive, const std::string& archiveName, ByteSink& output,
                                        const KindResolver& kindFor, const CalibrationValues& values,
                                        const OutputFormat& format) {
  return Convert(archive, archiveName, kindFor, format, BlockParallelism{},
                 [&](InstrumentKind kind, const SweepProvenance& provenance) -> Result<TouchstoneFileWriter> {
                   return TouchstoneFileWriter::Create(output, kind, values, format, provenance);
                 });
}

}  // namespace lobeset
