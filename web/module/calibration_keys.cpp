#include "calibration_keys.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "convert/number_text.h"

namespace lobeset::web {
namespace {

std::vector<CalibrationKey> MakeKeys() {
  std::vector<CalibrationKey> keys;
  // Kinds 5 and 6 have no records, the power detector kinds 1 and 4 no
  // AllowCompCon; kind 10 is read before kind 9.
  for (const InstrumentKind kind : {0, 1, 2, 3, 4, 7, 8, 10, 9, 11, 12}) {
    const std::string suffix(kInstrumentKinds[static_cast<std::size_t>(kind)].keySuffix);
    keys.push_back({"Ccon" + suffix, Quantity::Ccon, kind});
    keys.push_back({"Lcon" + suffix, Quantity::Lcon, kind});
    keys.push_back({"Cser" + suffix, Quantity::Cser, kind});
    keys.push_back({"CompCon" + suffix, Quantity::CompCon, kind});
    if (kind != 1 && kind != 4) keys.push_back({"AllowCompCon" + suffix, Quantity::AllowCompCon, kind});
  }
  keys.push_back({"Rswr", Quantity::Rswr, 0});
  keys.push_back({"Rdown", Quantity::Rdown, 0});
  keys.push_back({"Rup", Quantity::Rup, 0});
  keys.push_back({"Uopen", Quantity::Uopen, 0});
  return keys;
}

double Get(const CalibrationValues& v, const CalibrationKey& r) {
  const auto k = static_cast<std::size_t>(r.kind);
  switch (r.quantity) {
    case Quantity::Ccon: return v.Ccon[k];
    case Quantity::Lcon: return v.Lcon[k];
    case Quantity::Cser: return v.Cser[k];
    case Quantity::CompCon: return v.CompCon[k];
    case Quantity::AllowCompCon: return v.AllowCompCon[k];
    case Quantity::Rswr: return v.Rswr;
    case Quantity::Rdown: return v.Rdown;
    case Quantity::Rup: return v.Rup;
    case Quantity::Uopen: return v.Uopen;
  }
  return 0;
}

void Set(CalibrationValues& v, const CalibrationKey& r, double value) {
  const auto k = static_cast<std::size_t>(r.kind);
  switch (r.quantity) {
    case Quantity::Ccon: v.Ccon[k] = value; break;
    case Quantity::Lcon: v.Lcon[k] = value; break;
    case Quantity::Cser: v.Cser[k] = value; break;
    case Quantity::CompCon: v.CompCon[k] = static_cast<std::int32_t>(value); break;
    case Quantity::AllowCompCon: v.AllowCompCon[k] = static_cast<std::int32_t>(value); break;
    case Quantity::Rswr: v.Rswr = value; break;
    case Quantity::Rdown: v.Rdown = value; break;
    case Quantity::Rup: v.Rup = value; break;
    case Quantity::Uopen: v.Uopen = value; break;
  }
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A stored integer: exactly a 32-bit integer, surrounding blanks and a "+"
// allowed.
std::optional<std::int32_t> StoredInt(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::span<const CalibrationKey> CalibrationKeys() {
  static const std::vector<CalibrationKey> keys = MakeKeys();
  return keys;
}

void ApplyStoredText(CalibrationValues& values, const CalibrationKey& record, std::optional<std::string_view> text) {
  const double defaultValue = Get(EffectiveDefaults(), record);
  if (record.IsInteger()) {
    const std::optional<std::int32_t> stored = text ? StoredInt(*text) : std::nullopt;
    Set(values, record, stored ? *stored : defaultValue);
    return;
  }
  // A missing key reads as the default's text.
  Set(values, record, text ? ParseNumber(*text) : ParseNumber(FormatGeneral(defaultValue)));
}

std::string ValueText(const CalibrationValues& values, const CalibrationKey& record) {
  const double value = Get(values, record);
  return record.IsInteger() ? std::to_string(static_cast<std::int32_t>(value)) : FormatGeneral(value);
}

}  // namespace lobeset::web
