#pragma once
// Little-endian integers and doubles from bytes, whatever the host's byte
// order. The one decoder of the archive's fields and the records' payload.

#include <bit>
#include <cstdint>
#include <cstring>

namespace lobeset {

// The unsigned value of `size` bytes (at most 8) at `p`, least significant first.
constexpr std::uint64_t LoadLittleEndian(const std::uint8_t* p, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | p[i];
  return value;
}

inline std::uint32_t LoadLittleEndian32(const std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t value;  // one load where the host's order is the file's
    std::memcpy(&value, p, sizeof value);
    return value;
  }
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// The IEEE double whose bit pattern the 8 bytes at `p` hold. memcpy rather
// than std::bit_cast: every standard library the core is built with has it.
inline double LoadLittleEndianDouble(const std::uint8_t* p) {
  std::uint64_t bits;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, p, sizeof bits);  // one load where the host's order is the file's
  } else {
    bits = LoadLittleEndian(p, 8);
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace lobeset
