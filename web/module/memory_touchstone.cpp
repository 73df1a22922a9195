#include "memory_touchstone.h"

#include <algorithm>
#include <cstring>

#include "convert/touchstone.h"
#include "impedance/calculate.h"

namespace lobeset::web {

std::vector<char> TouchstoneBytes(std::span<const CLobeSet> points, InstrumentKind kind,
                                  const CalibrationValues& values) {
  const std::string header = TouchstoneHeader(kind, values.Rswr);
  // A usual line ("14.200000 -0.3100 0.1747\r\n") is under 32 bytes; the
  // buffer grows when odd values make lines longer.
  std::vector<char> bytes(header.size() + points.size() * 32 + kMaxDataLineSize);
  std::memcpy(bytes.data(), header.data(), header.size());
  std::size_t used = header.size();
  for (const CLobeSet& point : points) {
    if (bytes.size() - used < kMaxDataLineSize) bytes.resize(std::max(bytes.size() + bytes.size() / 2, used + kMaxDataLineSize));
    const Reflection s11 = S11(CalculateImpedance(point, kind, values), values.Rswr);
    used = static_cast<std::size_t>(AppendTouchstoneDataLine(bytes.data() + used, point.m_frequency, s11) - bytes.data());
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace lobeset::web
