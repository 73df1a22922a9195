#include "touchstone/output_format.h"

#include <array>
#include <utility>

#include "base/ascii_case.h"

namespace lobeset {
namespace {

template <typename Enum, std::size_t N>
using NameTable = std::array<std::pair<Enum, std::string_view>, N>;

constexpr NameTable<FileKind, 2> kFileKinds{{{FileKind::Touchstone, "touchstone"}, {FileKind::Csv, "csv"}}};
constexpr NameTable<TouchstoneData, 3> kData{{{TouchstoneData::RealImaginary, "ri"},
                                              {TouchstoneData::MagnitudeAngle, "ma"},
                                              {TouchstoneData::DecibelAngle, "db"}}};
constexpr NameTable<NetworkParameter, 2> kParameters{{{NetworkParameter::S, "s"}, {NetworkParameter::Z, "z"}}};
constexpr NameTable<FrequencyUnit, 4> kUnits{
    {{FrequencyUnit::Hz, "hz"}, {FrequencyUnit::KHz, "khz"}, {FrequencyUnit::MHz, "mhz"}, {FrequencyUnit::GHz, "ghz"}}};

template <typename Enum, std::size_t N>
std::string_view Name(const NameTable<Enum, N>& table, Enum value) {
  for (const auto& [entry, name] : table) {
    if (entry == value) return name;
  }
  return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> Named(const NameTable<Enum, N>& table, std::string_view name) {
  for (const auto& [entry, entryName] : table) {
    if (EqualsIgnoringAsciiCase(name, entryName)) return entry;
  }
  return std::nullopt;
}

}  // namespace

std::string_view FileExtension(FileKind file) { return file == FileKind::Csv ? ".csv" : ".s1p"; }

std::string_view NameOf(FileKind value) { return Name(kFileKinds, value); }
std::string_view NameOf(TouchstoneData value) { return Name(kData, value); }
std::string_view NameOf(NetworkParameter value) { return Name(kParameters, value); }
std::string_view NameOf(FrequencyUnit value) { return Name(kUnits, value); }
std::optional<FileKind> FileKindNamed(std::string_view name) { return Named(kFileKinds, name); }
std::optional<TouchstoneData> TouchstoneDataNamed(std::string_view name) { return Named(kData, name); }
std::optional<NetworkParameter> NetworkParameterNamed(std::string_view name) { return Named(kParameters, name); }
std::optional<FrequencyUnit> FrequencyUnitNamed(std::string_view name) { return Named(kUnits, name); }

}  // namespace lobeset
