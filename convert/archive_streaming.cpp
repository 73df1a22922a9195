#include "archive_streaming.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "instrument_detection.h"
#include "sweep_archive_parser.h"
#include "touchstone.h"

namespace lobeset {
namespace {

// Records are 56 bytes: 4 reserved, the frequency in Hz, the payload.
constexpr std::size_t kRecordSize = 56;
constexpr std::size_t kFrequencyOffset = 4;
constexpr std::size_t kPayloadOffset = 8;
constexpr std::size_t kRecordsPerPiece = (std::size_t{1} << 20) / kRecordSize;
constexpr std::uint64_t kLargestCount = 0x7FFFFFFF;

// The archive, read by position. Opens like the archive reader: only regular
// files, and without blocking on anything else.
class ArchiveFile {
 public:
  explicit ArchiveFile(std::string path) : m_path(std::move(path)) {}
  ~ArchiveFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  Status Open() {
    do {
      m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) return Status::FromFileError(CauseFromErrno(errno), m_path);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) return Status::FromFileError(CauseFromErrno(errno), m_path);
    if (!S_ISREG(info.st_mode)) return Status::FromFileError(FileErrorCause::AccessDenied, m_path);
    (void)::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    m_size = static_cast<std::uint64_t>(info.st_size);
    return Status::Ok();
  }

  std::uint64_t Size() const { return m_size; }

  // Fills `out` from `offset`; running into the end of the file is a
  // truncated archive.
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        return Status::FromFileError(CauseFromErrno(errno), m_path);
      }
      if (got == 0) return Status::Failure(ErrorCode::UnexpectedFileFormat);
      done += static_cast<std::size_t>(got);
    }
    return Status::Ok();
  }

 private:
  std::string m_path;
  int m_fd = -1;
  std::uint64_t m_size = 0;
};

// A zero point count followed by the file from the description on: the
// archive reader's own parser then reads the description exactly as it would
// after the records.
class DescriptionSource final : public ByteSource {
 public:
  DescriptionSource(const ArchiveFile& file, std::uint64_t offset) : m_file(file), m_offset(offset) {}

  Status Read(std::span<std::uint8_t> out) override {
    while (!out.empty() && m_zeroCountLeft > 0) {
      out[0] = 0;
      out = out.subspan(1);
      --m_zeroCountLeft;
    }
    const Status status = m_file.ReadAt(m_offset, out);
    m_offset = status.ok() ? m_offset + out.size() : m_file.Size();
    return status;
  }
  std::uint64_t Remaining() const override {
    return m_zeroCountLeft + (m_file.Size() - std::min(m_file.Size(), m_offset));
  }

 private:
  const ArchiveFile& m_file;
  std::uint64_t m_offset;
  int m_zeroCountLeft = 2;
};

struct Records {
  std::uint64_t offset = 0;
  std::uint64_t count = 0;
};

Status ReadRecordsHeader(const ArchiveFile& file, Records& records) {
  std::uint8_t bytes[4];
  if (Status status = file.ReadAt(0, std::span(bytes, 2)); !status.ok()) return status;
  records.count = std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8;
  records.offset = 2;
  if (records.count == 0xFFFF) {
    if (Status status = file.ReadAt(2, std::span(bytes, 4)); !status.ok()) return status;
    records.count = std::uint64_t{bytes[0]} | std::uint64_t{bytes[1]} << 8 | std::uint64_t{bytes[2]} << 16 |
                    std::uint64_t{bytes[3]} << 24;
    records.offset = 6;
  }
  if (records.count > kLargestCount) return Status::Failure(ErrorCode::FailedToOpenDocument);
  if (records.count * kRecordSize > file.Size() - records.offset) {
    return Status::Failure(ErrorCode::UnexpectedFileFormat);
  }
  return Status::Ok();
}

// Reads the records piece by piece, handing them to `take` in blocks until it
// returns false; reading goes on after that (without handing out records),
// so that a read failure later in the file is still found. Returns the first
// read failure.
template <typename Take>
Status StreamRecords(const ArchiveFile& file, const Records& records, Take take) {
  std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(records.count, kRecordsPerPiece)) *
                                  kRecordSize);
  std::array<CLobeSet, 256> block;
  bool taking = true;
  std::uint64_t offset = records.offset;
  for (std::uint64_t left = records.count; left > 0;) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(left, kRecordsPerPiece));
    const std::span<std::uint8_t> bytes = std::span(piece).first(count * kRecordSize);
    if (Status status = file.ReadAt(offset, bytes); !status.ok()) return status;
    for (std::size_t first = 0; first < count && taking; first += block.size()) {
      const std::size_t blockCount = std::min(block.size(), count - first);
      for (std::size_t i = 0; i < blockCount; ++i) {
        const std::uint8_t* record = bytes.data() + (first + i) * kRecordSize;
        CLobeSet& point = block[i];
        point.m_frequency = std::uint32_t{record[kFrequencyOffset]} |
                            std::uint32_t{record[kFrequencyOffset + 1]} << 8 |
                            std::uint32_t{record[kFrequencyOffset + 2]} << 16 |
                            std::uint32_t{record[kFrequencyOffset + 3]} << 24;
        std::memcpy(point.m_payload.data(), record + kPayloadOffset, kPayloadSize);
      }
      taking = take(std::span<const CLobeSet>(block.data(), blockCount));
    }
    offset += bytes.size();
    left -= count;
  }
  return Status::Ok();
}

const auto kIgnoreRecords = [](std::span<const CLobeSet>) { return false; };

}  // namespace

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           InstrumentKind kindIfNotNamed, const CalibrationValues& values) {
  return ConvertArchiveStreaming(
      inputPath, outputPath, [kindIfNotNamed](std::optional<InstrumentKind> named) { return named.value_or(kindIfNotNamed); },
      values);
}

StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           const KindResolver& kindFor, const CalibrationValues& values) {
  StreamedConversion result;
  ArchiveFile file(inputPath);
  if (result.readStatus = file.Open(); !result.readStatus.ok()) return result;

  Records records;
  if (file.Size() > 0) {  // an empty file is a sweep without points or description
    if (result.readStatus = ReadRecordsHeader(file, records); !result.readStatus.ok()) return result;
    DescriptionSource descriptionSource(file, records.offset + records.count * kRecordSize);
    SweepArchive description = ParseSweepArchive(descriptionSource);
    if (!description.status.ok()) {
      // The records come first in the file; a failure reading them is the
      // one to report.
      const Status recordsStatus = StreamRecords(file, records, kIgnoreRecords);
      result.readStatus = recordsStatus.ok() ? std::move(description.status) : recordsStatus;
      return result;
    }
    result.namedKind = DetectInstrumentKind(*description.description);
  }
  result.kindUsed = kindFor(result.namedKind);

  auto created = TouchstoneFileWriter::Create(outputPath, result.kindUsed, values);
  if (!created.status.ok()) {
    result.writeStatus = std::move(created.status);
    result.readStatus = StreamRecords(file, records, kIgnoreRecords);
    if (!result.readStatus.ok()) {
      result.writeStatus = Status::Ok();
      result.namedKind.reset();
    }
    return result;
  }
  TouchstoneFileWriter& writer = *created.writer;
  result.readStatus = StreamRecords(file, records, [&](std::span<const CLobeSet> points) {
    result.writeStatus = writer.Add(points);
    return result.writeStatus.ok();
  });
  if (!result.readStatus.ok()) {
    result.writeStatus = Status::Ok();
    result.namedKind.reset();
    return result;  // the writer's destructor removes the temporary file
  }
  if (result.writeStatus.ok()) result.writeStatus = writer.Commit();
  return result;
}

}  // namespace lobeset
