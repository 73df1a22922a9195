#pragma once
// A Touchstone file kept whole in memory, to compare what a sink was handed
// with the bytes of a file written to disk.

#include <span>
#include <string>

#include "base/byte_sink.h"
#include "base/status.h"

namespace lobeset::testing {

class MemorySink final : public ByteSink {
 public:
  Status Write(std::span<const char> bytes) override {
    m_bytes.append(bytes.data(), bytes.size());
    return Status::Ok();
  }

  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

}  // namespace lobeset::testing
