#include "page_streams.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>

#include "base/file_error.h"

// Offsets and sizes cross as doubles: exact up to 2^53, and files beyond the
// module's 32-bit addresses stay readable. Reading waits for the page
// (asynchronously: the module is suspended meanwhile, see CMakeLists.txt),
// since the browser's asynchronous reading of a File is several times
// faster than its synchronous one. Addresses reach JavaScript as signed
// 32-bit numbers: at 2 GB and above they are negative until read unsigned.
EM_ASYNC_JS(int, lobeset_page_read_archive, (std::uint8_t * at, double offset, double length),
            { return await Module['lobesetReadArchive'](at >>> 0, offset, length); });
EM_JS(int, lobeset_page_take_output, (const char* bytes, double length), {
  const from = bytes >>> 0;
  return Module['lobesetTakeOutput'](HEAPU8.subarray(from, from + length));
});

namespace lobeset::web {
namespace {

constexpr std::size_t kWindowBytes = 64 << 10;
constexpr std::size_t kOutputPieceBytes = 8 << 20;

}  // namespace

PageArchiveSource::PageArchiveSource(std::uint64_t size, std::string displayPath)
    : m_size(size), m_displayPath(std::move(displayPath)), m_window(new std::uint8_t[kWindowBytes]) {}

Status PageArchiveSource::Fetch(std::uint64_t offset, std::span<std::uint8_t> out) const {
  switch (lobeset_page_read_archive(out.data(), static_cast<double>(offset), static_cast<double>(out.size()))) {
    case 0:
      return Status::Ok();
    case 1:
      return Status::FromFileError(FileErrorCause::FileNotFound, m_displayPath);
    case 3:
      return Status::Failure(ErrorCode::UnexpectedFileFormat);
    default:
      return Status::FromFileError(FileErrorCause::Generic, m_displayPath);
  }
}

Status PageArchiveSource::CheckPresent() const {
  if (m_size != 0) return Status::Ok();  // the reads themselves tell
  return Fetch(0, std::span<std::uint8_t>(m_window.get(), std::size_t{0}));
}

Status PageArchiveSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > m_size || out.size() > m_size - offset) return Status::Failure(ErrorCode::UnexpectedFileFormat);
  if (out.empty()) return Status::Ok();
  if (out.size() >= kWindowBytes) return Fetch(offset, out);
  if (offset < m_windowOffset || offset + out.size() > m_windowOffset + m_windowSize) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, m_size - offset));
    m_windowSize = 0;
    if (Status fetched = Fetch(offset, std::span(m_window.get(), size)); !fetched.ok()) return fetched;
    m_windowOffset = offset;
    m_windowSize = size;
  }
  std::memcpy(out.data(), m_window.get() + (offset - m_windowOffset), out.size());
  return Status::Ok();
}

PageOutputSink::PageOutputSink(std::string name) : m_name(std::move(name)) { m_pending.reserve(kOutputPieceBytes); }

Status PageOutputSink::Write(std::span<const char> bytes) {
  if (m_pending.size() + bytes.size() > kOutputPieceBytes) {
    if (Status flushed = Flush(); !flushed.ok()) return flushed;
  }
  if (bytes.size() > kOutputPieceBytes) {
    if (lobeset_page_take_output(bytes.data(), static_cast<double>(bytes.size())) != 1) m_failed = true;
  } else {
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
  }
  return m_failed ? Status::FromFileError(FileErrorCause::DiskFull, m_name) : Status::Ok();
}

Status PageOutputSink::Flush() {
  if (!m_failed && !m_pending.empty() &&
      lobeset_page_take_output(m_pending.data(), static_cast<double>(m_pending.size())) != 1) {
    m_failed = true;
  }
  m_pending.clear();
  return m_failed ? Status::FromFileError(FileErrorCause::DiskFull, m_name) : Status::Ok();
}

}  // namespace lobeset::web
