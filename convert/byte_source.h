#pragma once
// Where the archive reader takes its bytes from: memory or an open file. One
// parsing routine reads both, so the fuzzer exercises the file reader's code.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "status.h"

namespace lobeset {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Fills `out` completely. A source that ends first fails with
  // UnexpectedFileFormat; one the operating system can't read, with its
  // file error.
  [[nodiscard]] virtual Status Read(std::span<std::uint8_t> out) = 0;

  // How many bytes are left at most; the reader refuses to allocate more.
  [[nodiscard]] virtual std::uint64_t Remaining() const = 0;
};

class SpanByteSource final : public ByteSource {
 public:
  explicit SpanByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  Status Read(std::span<std::uint8_t> out) override {
    if (out.size() > m_bytes.size()) {
      m_bytes = {};
      return Status::Failure(ErrorCode::UnexpectedFileFormat);
    }
    if (!out.empty()) std::memcpy(out.data(), m_bytes.data(), out.size());
    m_bytes = m_bytes.subspan(out.size());
    return Status::Ok();
  }

  std::uint64_t Remaining() const override { return m_bytes.size(); }

 private:
  std::span<const std::uint8_t> m_bytes;
};

}  // namespace lobeset
