// A profile file given to the page, read as the command line reads its
// profile: the core's INI reader, and each calibration value's text taken
// as the desktop takes it (an integer's without the blanks around it).

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "impedance/calibration_table.h"
#include "profile/ini_text.h"
#include "profile/profile_file.h"

namespace lobeset::web {
namespace {

using emscripten::val;

// {key: text} of the calibration values a profile file's bytes (a
// Uint8Array) store; a key the file does not hold is left out, so that it
// takes its default.
val CalibrationTextsOfProfile(const val& bytes) {
  const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
  const IniContent content = ParseIniText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  const StoredTextLookup textOf = CalibrationTexts(content);
  val texts = val::object();
  for (const CalibrationRecord& record : CalibrationRecords()) {
    if (const std::optional<std::string> text = textOf(record.Key())) texts.set(record.Key(), *text);
  }
  return texts;
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_profile) {
  emscripten::function("calibrationTextsOfProfile", &lobeset::web::CalibrationTextsOfProfile);
}
