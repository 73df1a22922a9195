#pragma once
// The fuzzer's bytes copied into a heap block of exactly their size, so that
// AddressSanitizer reports a read one byte past the end (libFuzzer's own
// buffer, and a replayed file's, may have room behind it).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace lobeset::fuzz {

class InputCopy {
 public:
  InputCopy(const std::uint8_t* data, std::size_t size) : m_bytes(new std::uint8_t[size]), m_size(size) {
    if (size != 0) std::memcpy(m_bytes.get(), data, size);
  }

  std::span<const std::uint8_t> bytes() const { return {m_bytes.get(), m_size}; }
  std::string_view text() const { return {reinterpret_cast<const char*>(m_bytes.get()), m_size}; }

 private:
  std::unique_ptr<std::uint8_t[]> m_bytes;
  std::size_t m_size;
};

// Stops the run the way a crash does, so that libFuzzer keeps the input and
// the replay test fails on it. Checks stay on in release builds.
#define LOBESET_FUZZ_CHECK(condition)                                               \
  do {                                                                              \
    if (!(condition)) ::lobeset::fuzz::CheckFailed(#condition, __FILE__, __LINE__); \
  } while (false)

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace lobeset::fuzz
