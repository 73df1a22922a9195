#pragma once
// The measurement point record: a frequency and 48 bytes of raw values whose
// meaning depends on the formula family of the instrument kind.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace lobeset {

// Value codes understood by GetValue and Calculate.
enum ValueCode : int {
  kCodeFrequency = 0,
  kCodeResistance = 5,
  kCodeReactance = 6,
  kCodePhase = 8,
  kCodeReactanceValue = 9,
  kCodeMagnitudeRatio = 12,
};

// Abstract record interface. Records are values held in arrays and never
// deleted through a CData pointer, hence no virtual destructor.
class CData {
 public:
  virtual double GetValue(int code, int index) const = 0;
  virtual std::string GetTextA(int code) const = 0;
  virtual std::int32_t GetNumber() const = 0;
  virtual std::string GetTextB(int code) const = 0;
  virtual double Calculate(int code, int index) const = 0;

 protected:
  CData() = default;
  CData(const CData&) = default;
  CData& operator=(const CData&) = default;
  ~CData() = default;
};

inline constexpr std::size_t kPayloadSize = 48;
// Offsets below are payload offsets: an archive record holds 4 reserved bytes
// and the frequency before the payload, so payload offset = record offset - 8.
using Payload = std::array<std::uint8_t, kPayloadSize>;

class CLobeSet final : public CData {
 public:
  CLobeSet() = default;
  CLobeSet(std::uint32_t frequency, const Payload& payload) : m_frequency(frequency), m_payload(payload) {}

  double GetValue(int code, int index) const override;
  std::string GetTextA(int code) const override;
  std::int32_t GetNumber() const override;
  std::string GetTextB(int code) const override;
  // Computes with the process-wide current instrument kind and calibration.
  double Calculate(int code, int index) const override;

  // Little-endian views of the payload.
  std::int32_t Int32At(std::size_t payloadOffset) const {
    const std::uint8_t* p = m_payload.data() + payloadOffset;
    const std::uint32_t u = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                            std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(u);
  }
  double DoubleAt(std::size_t payloadOffset) const {
    const std::uint8_t* p = m_payload.data() + payloadOffset;
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
  }
  double FrequencyHz() const { return static_cast<double>(m_frequency); }

  std::uint32_t m_frequency = 0;
  Payload m_payload{};
};

}  // namespace lobeset
