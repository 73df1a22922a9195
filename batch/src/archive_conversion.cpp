#include "batch/archive_conversion.h"

#include <array>
#include <filesystem>

#include "archive/archive_reader.h"
#include "archive/instrument_detection.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           InstrumentKind kindIfNotNamed, const CalibrationValues& values) {
  return ConvertArchiveStreaming(
      inputPath, outputPath,
      [kindIfNotNamed](std::optional<InstrumentKind> named) { return named.value_or(kindIfNotNamed); }, values);
}

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           const KindResolver& kindFor, const CalibrationValues& values,
                                           const OutputFormat& format) {
  StreamedConversion result;
  Result<FileByteSource> file = FileByteSource::Open(inputPath);
  if (!file.ok()) {
    result.readStatus = std::move(file).status();
    return result;
  }
  ArchiveReader reader(*file);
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
  result.kindUsed = kindFor(result.namedKind);

  const SweepProvenance provenance{std::filesystem::path(inputPath).filename().string(),
                                   format.metadata ? description->value_or(std::string()) : std::string(),
                                   result.namedKind.has_value()};
  Result<TouchstoneFileWriter> writer =
      TouchstoneFileWriter::Create(outputPath, result.kindUsed, values, format, provenance);
  if (!writer.ok()) {
    result.writeStatus = std::move(writer).status();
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
  return result;
}

}  // namespace lobeset
