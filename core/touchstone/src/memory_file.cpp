#include "touchstone/memory_file.h"

#include <new>
#include <stdexcept>

namespace lobeset {

MemoryFile::MemoryFile(std::string name, std::size_t expectedSize) : m_name(std::move(name)) {
  try {
    m_bytes.reserve(expectedSize);
  } catch (const std::bad_alloc&) {
    // Only a guess: the writes grow the file as far as memory allows.
  } catch (const std::length_error&) {
  }
}

Status MemoryFile::Write(std::span<const char> bytes) {
  if (m_failed) return Status::FromFileError(FileErrorCause::DiskFull, m_name);
  try {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    m_failed = true;
  } catch (const std::length_error&) {
    m_failed = true;
  }
  if (m_failed) {
    m_bytes = {};
    return Status::FromFileError(FileErrorCause::DiskFull, m_name);
  }
  return Status::Ok();
}

}  // namespace lobeset
