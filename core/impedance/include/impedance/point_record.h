#pragma once
// The measurement point record: a frequency and 48 bytes of raw values whose
// meaning depends on the formula family of the instrument kind.

#include <array>
#include <cstdint>
#include <string>

#include "impedance/calibration.h"
#include "impedance/little_endian.h"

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

// What a point's values are computed with: the instrument kind that
// recorded it and the calibration values of the session.
struct CalculationContext {
  InstrumentKind kind = 0;
  const CalibrationValues& values;
};

// Abstract record interface. Records are values held in arrays and never
// deleted through a CData pointer, hence no virtual destructor.
class CData {
 public:
  virtual double GetValue(const CalculationContext& context, int code, int index) const = 0;
  virtual std::string GetTextA(int code) const = 0;
  virtual std::int32_t GetNumber() const = 0;
  virtual std::string GetTextB(int code) const = 0;
  virtual double Calculate(const CalculationContext& context, int code, int index) const = 0;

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

  double GetValue(const CalculationContext& context, int code, int index) const override;
  std::string GetTextA(int code) const override;
  std::int32_t GetNumber() const override;
  std::string GetTextB(int code) const override;
  // Calculate(point, kind, values, code) of calculate.h with the context's
  // kind and values; `index` is read by no family.
  double Calculate(const CalculationContext& context, int code, int index) const override;

  // Little-endian views of the payload.
  std::int32_t Int32At(std::size_t payloadOffset) const {
    return static_cast<std::int32_t>(LoadLittleEndian32(m_payload.data() + payloadOffset));
  }
  double DoubleAt(std::size_t payloadOffset) const { return LoadLittleEndianDouble(m_payload.data() + payloadOffset); }
  double FrequencyHz() const { return static_cast<double>(m_frequency); }

  std::uint32_t m_frequency = 0;
  Payload m_payload{};
};

}  // namespace lobeset
