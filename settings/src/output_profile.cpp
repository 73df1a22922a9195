#include "settings/output_profile.h"

#include <QSettings>
#include <optional>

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
void ReadChoice(const QSettings& store, const char* key, Parse parse, Name name, const Choices& choices,
                Value& field, std::vector<std::string>& warnings) {
  const QVariant stored = store.value(KeyPath(key));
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

void WriteIfChanged(QSettings& store, const char* key, std::string_view text) {
  const QString value = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  if (store.value(KeyPath(key)).toString() != value) store.setValue(KeyPath(key), value);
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

LoadedOutputFormat LoadOutputFormat(const QSettings& store) {
  LoadedOutputFormat loaded;
  OutputFormat& format = loaded.format;
  auto& warnings = loaded.warnings;
  const auto name = [](auto value) { return NameOf(value); };
  ReadChoice(store, kFormatKey, FileKindNamed, name, {FileKind::Touchstone, FileKind::Csv}, format.file, warnings);
  ReadChoice(store, kTouchstoneKey, TouchstoneDataNamed, name,
             {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle},
             format.data, warnings);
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

void SaveOutputFormat(QSettings& store, const OutputFormat& format) {
  // Listing the keys makes QSettings parse the whole file and find damage.
  (void)store.allKeys();
  if (store.status() != QSettings::NoError) return;
  WriteIfChanged(store, kFormatKey, NameOf(format.file));
  WriteIfChanged(store, kTouchstoneKey, NameOf(format.data));
  WriteIfChanged(store, kParameterKey, NameOf(format.parameter));
  WriteIfChanged(store, kUnitKey, NameOf(format.unit));
  WriteIfChanged(store, kMetadataKey, NameOfBool(format.metadata));
  store.sync();
}

void SaveAnalyzerChoice(QSettings& store, std::optional<InstrumentKind> analyzer) {
  (void)store.allKeys();
  if (store.status() != QSettings::NoError) return;
  WriteIfChanged(store, kAnalyzerKey, NameOfAnalyzer(analyzer));
  store.sync();
}

}  // namespace lobeset
