#include "standard_streams.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "base/byte_sink.h"
#include "base/byte_source.h"
#include "base/file_error.h"
#include "base/memory_room.h"
#include "conversion/archive_conversion.h"

namespace lobeset::cli {
namespace {

void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
  // Touchstone lines end in "\n" on every system, and archives are bytes.
  _setmode(_fileno(stream), _O_BINARY);
#endif
}

// Standard input, whole: the reader asks for sizes and positions a pipe
// cannot give. Refused beyond half the memory the process has room for, so a
// stream without end is a message, not a killed process.
struct StandardInput {
  std::vector<std::uint8_t> bytes;
  std::string problem;  // empty: read
};

StandardInput ReadStandardInput() {
  UseBinaryMode(stdin);
  StandardInput input;
  const std::uint64_t limit = MemoryRoomBytes() / 2;
  std::vector<std::uint8_t> piece(1 << 20);
  for (;;) {
    const std::size_t got = std::fread(piece.data(), 1, piece.size(), stdin);
    if (got > limit - std::min<std::uint64_t>(limit, input.bytes.size())) {
      input.problem = "standard input holds more than this process has memory for.";
      return input;
    }
    input.bytes.insert(input.bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    if (got < piece.size()) break;
  }
  if (std::ferror(stdin) != 0) input.problem = FileErrorText(CauseFromErrno(errno), kStandardStreamName);
  return input;
}

// The file goes out as the writer fills its buffer: the archive has been
// checked for completeness before the first point is written, so only a
// failing output can leave it short, and that is reported.
class StreamSink final : public ByteSink {
 public:
  explicit StreamSink(std::FILE* stream) : m_stream(stream) {}
  Status Write(std::span<const char> bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) == bytes.size()) return Status::Ok();
    return Failed();
  }
  Status Flush() { return std::fflush(m_stream) == 0 ? Status::Ok() : Failed(); }

  // The program at the other end of the pipe stopped reading ("| head").
  bool ClosedByReader() const { return m_closedByReader; }

 private:
  Status Failed() {
    m_closedByReader = errno == EPIPE;
    return Status::FromFileError(CauseFromErrno(errno), kStandardStreamName);
  }

  std::FILE* m_stream;
  bool m_closedByReader = false;
};

}  // namespace

int ConvertToStandardOutput(const std::string& inputPath, ConversionSession& session, ConsoleReport& report,
                            std::FILE* output) {
  const bool fromStandardInput = inputPath == kStandardStreamName;
  const BatchJob job{inputPath, inputPath, kStandardStreamName};
  StandardInput input;
  std::optional<FileByteSource> file;
  if (fromStandardInput) {
    input = ReadStandardInput();
    if (!input.problem.empty()) {
      report.OnFailure(0, job, FailureStage::Load, input.problem);
      return 1;
    }
  } else {
    Result<FileByteSource> opened = FileByteSource::Open(inputPath);
    if (!opened.ok()) {
      report.OnFailure(0, job, FailureStage::Load, Message(opened.status()));
      return 1;
    }
    file.emplace(std::move(opened).value());
  }
  const MemoryByteSource memory(input.bytes);
  const ByteSource& archive = file ? static_cast<const ByteSource&>(*file) : memory;

  UseBinaryMode(output);
  StreamSink sink(output);
  const StreamedConversion converted = ConvertArchiveToSink(
      archive, fromStandardInput ? inputPath : std::filesystem::path(inputPath).filename().string(), sink,
      [&session](std::optional<InstrumentKind> named) { return session.SettleKind(named); }, session.Calibration(),
      session.Format());
  if (!converted.readStatus.ok()) {
    report.OnFailure(0, job, FailureStage::Load, Message(converted.readStatus));
    return 1;
  }
  if (!converted.namedKind) {
    if (converted.kindChosen) {
      report.OnChosenKindUsed(0, job, converted.kindUsed);
    } else {
      report.OnKindCarriedOver(0, job, converted.kindUsed);
    }
  }
  const Status written = converted.writeStatus.ok() ? sink.Flush() : converted.writeStatus;
  if (!written.ok()) {
    report.OnFailure(
        0, job, FailureStage::Write,
        sink.ClosedByReader() ? "standard output was closed before the whole file was written." : Message(written));
    return 1;
  }
  if (converted.notComputedCount != 0) {
    report.OnPointsNotComputed(0, job, converted.notComputedCount, converted.pointCount,
                               converted.namedKind.has_value());
  }
  return 0;
}

}  // namespace lobeset::cli
