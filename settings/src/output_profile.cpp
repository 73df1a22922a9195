#include "settings/output_profile.h"

#include <optional>

#include "settings/profile_store.h"

namespace lobeset {
namespace {

constexpr char kFormatKey[] = "format";
constexpr char kTouchstoneKey[] = "touchstone";
constexpr char kParameterKey[] = "parameter";
constexpr char kUnitKey[] = "frequency-unit";
constexpr char kMetadataKey[] = "metadata";
constexpr char kAnalyzerKey[] = "analyzer";
constexpr std::string_view kCarriedOver = "carried-over";

QString KeyPath(const char* key) {
  return QString::fromLatin1(kOutputSection.data(), static_cast<qsizetype>(kOutputSection.size())) + '/' +
         QLatin1String(key);
}

std::string_view NameOfBool(bool value) { return value ? "true" : "false"; }
std::optional<bool> BoolNamed(std::string_view name) {
  if (name == "true") return true;
  if (name == "false") return false;
  return std::nullopt;
}

// Reads one key into `field`: a missing key leaves the default, a value that
// names no choice leaves it too and says so.
template <typename Value, typename Parse, typename Name, typename Choices = std::initializer_list<Value>>
void ReadChoice(const ProfileStore& store, const char* key, Parse parse, Name name, const Choices& choices,
                Value& field, std::vector<std::string>& warnings) {
  const QVariant stored = store.Value(KeyPath(key));
  if (!stored.isValid()) return;
  const std::string text = stored.toString().toStdString();
  if (const std::optional<Value> value = parse(text)) {
    field = *value;
    return;
  }
  std::string list;
  for (const Value choice : choices) list += (list.empty() ? "" : ", ") + std::string(name(choice));
  warnings.push_back(KeyPath(key).toStdString() + " = " + text + " is not one of " + list + "; " +
                     std::string(name(field)) + " is used.");
}

void WriteIfChanged(ProfileStore& store, const char* key, std::string_view text) {
  store.Write(KeyPath(key), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

std::string_view NameOfAnalyzer(std::optional<InstrumentKind> kind) { return kind ? DisplayName(*kind) : kCarriedOver; }
// Case is ignored, as for the other choices.
std::optional<std::optional<InstrumentKind>> AnalyzerNamed(std::string_view name) {
  if (const std::optional<InstrumentKind> kind = KindWithDisplayName(name)) return kind;
  if (QString::fromStdString(std::string(name)).toLower() == QLatin1String(kCarriedOver.data())) {
    return std::optional<InstrumentKind>();
  }
  return std::nullopt;
}

}  // namespace

LoadedOutputFormat LoadOutputFormat(const ProfileStore& store) {
  LoadedOutputFormat loaded;
  OutputFormat& format = loaded.format;
  auto& warnings = loaded.warnings;
  const auto name = [](auto value) { return NameOf(value); };
  ReadChoice(store, kFormatKey, FileKindNamed, name, {FileKind::Touchstone, FileKind::Csv}, format.file, warnings);
  ReadChoice(store, kTouchstoneKey, TouchstoneDataNamed, name,
             {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle}, format.data,
             warnings);
  ReadChoice(store, kParameterKey, NetworkParameterNamed, name, {NetworkParameter::S, NetworkParameter::Z},
             format.parameter, warnings);
  ReadChoice(store, kUnitKey, FrequencyUnitNamed, name,
             {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}, format.unit, warnings);
  ReadChoice(store, kMetadataKey, BoolNamed, NameOfBool, {true, false}, format.metadata, warnings);
  std::vector<std::optional<InstrumentKind>> analyzers{std::nullopt};
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) analyzers.emplace_back(kind);
  ReadChoice(store, kAnalyzerKey, AnalyzerNamed, NameOfAnalyzer, analyzers, loaded.analyzer, warnings);
  return loaded;
}

void SaveOutputFormat(ProfileStore& profile, const OutputFormat& format) {
  profile.Update([&format](ProfileStore& store) {
    WriteIfChanged(store, kFormatKey, NameOf(format.file));
    WriteIfChanged(store, kTouchstoneKey, NameOf(format.data));
    WriteIfChanged(store, kParameterKey, NameOf(format.parameter));
    WriteIfChanged(store, kUnitKey, NameOf(format.unit));
    WriteIfChanged(store, kMetadataKey, NameOfBool(format.metadata));
  });
}

void SaveAnalyzerChoice(ProfileStore& profile, std::optional<InstrumentKind> analyzer) {
  profile.Update([analyzer](ProfileStore& store) { WriteIfChanged(store, kAnalyzerKey, NameOfAnalyzer(analyzer)); });
}

}  // namespace lobeset
