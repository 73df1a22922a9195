#include "profile/profile_file.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

#include "base/byte_source.h"
#include "impedance/calibration_table.h"
#include "ini_value.h"

namespace lobeset {
namespace {

// Text from the environment, as the desktop's library decodes it.
std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? Utf8Of(TextOfUtf8(value)) : std::string();
}

// "." and empty segments dropped, ".." taking off the segment before it
// where there is one, no "/" at the end: "/tmp/./a/../b/" is "/tmp/b",
// "a/.." is ".", "//" is "/".
std::string CleanPath(const std::string& path) {
  const bool absolute = path.starts_with('/');
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty() && segments.back() != "..") {
        segments.pop_back();
      } else {
        segments.push_back(segment);
      }
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string cleaned = absolute ? "/" : "";
  for (std::size_t i = 0; i < segments.size(); ++i) cleaned += (i == 0 ? "" : "/") + segments[i];
  return cleaned.empty() ? "." : cleaned;
}

const CalibrationRecord* RecordNamed(std::string_view key) {
  for (const CalibrationRecord& record : CalibrationRecords()) {
    if (record.Key() == key) return &record;
  }
  return nullptr;
}

}  // namespace

std::string UserProfilePath() {
  std::string folder = EnvironmentText("XDG_CONFIG_HOME");
  if (folder.empty()) {
    std::string home = EnvironmentText("HOME");
    folder = CleanPath(home.empty() ? "/" : home) + "/.config";
  }
  return folder + "/Local AppWizard-Generated Applications/convertLobeset.conf";
}

ProfileFile ReadProfileFile(const std::string& path) {
  Result<FileByteSource> source = FileByteSource::Open(path);
  if (!source.ok()) {
    std::error_code error;
    const bool somethingThere = std::filesystem::exists(std::filesystem::status(path, error));
    return {somethingThere && !error ? ProfileCondition::Unreadable : ProfileCondition::Missing, {}};
  }
  if (source->Size() > std::numeric_limits<std::size_t>::max() / 2) return {ProfileCondition::Unreadable, {}};
  std::string bytes(static_cast<std::size_t>(source->Size()), '\0');
  const auto out = std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  if (!source->ReadAt(0, out).ok()) return {ProfileCondition::Unreadable, {}};
  ProfileFile file{ProfileCondition::Read, ParseIniText(bytes)};
  if (!file.content.complete) file.condition = ProfileCondition::Damaged;
  return file;
}

StoredTextLookup CalibrationTexts(const IniContent& content) {
  return [&content](std::string_view key) -> std::optional<std::string> {
    const std::string path = "Params/" + std::string(key);
    const CalibrationRecord* record = RecordNamed(key);
    if (record && record->IsInteger()) return StoredIntegerText(content, path);
    return StoredText(content, path);
  };
}

StoredTextLookup CalibrationTexts(Utf16TextLookup valueOf) {
  return [valueOf = std::move(valueOf)](std::string_view key) -> std::optional<std::string> {
    std::optional<std::u16string> stored = valueOf(key);
    if (!stored) return std::nullopt;
    std::u16string_view text = *stored;
    const CalibrationRecord* record = RecordNamed(key);
    if (record && record->IsInteger()) {
      while (!text.empty() && IsUnicodeSpace(text.front())) text.remove_prefix(1);
      while (!text.empty() && IsUnicodeSpace(text.back())) text.remove_suffix(1);
    }
    return Utf8Of(text);
  };
}

}  // namespace lobeset
