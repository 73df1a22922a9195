#pragma once
// Settings records: one double or integer value bound to a key of the
// user's settings profile, loaded once and written back when it changed.

#include <cstdint>
#include <string>
#include <string_view>

namespace lobeset {

class ProfileStore;

// The one section that holds the calibration values.
inline constexpr std::string_view kCalibrationSection = "Params";

// A double stored as text in the number text form ("%g", three-digit
// exponent, "." as decimal point), e.g. "3.5" or "1e+012".
struct ProfileDouble {
  std::string section;  // empty until bound
  std::string key;      // empty until bound
  double value = 0.0;
  bool fromStore = false;  // the value was read from a stored key
  std::string storedText;  // the stored text, when fromStore

  bool IsBound() const { return !section.empty() && !key.empty(); }

  // Binds the record to kCalibrationSection/key and reads it. Missing key:
  // the default printed and parsed back (999999999000 loads as 1e12). Text
  // that is no number reads as its longest numeric prefix, 0.0 without one.
  void Load(const ProfileStore& store, std::string_view key, double defaultValue);

  // Writes the printed value when the stored text is missing or differs;
  // writes nothing for an unbound record. Inside ProfileStore::Update.
  void Save(ProfileStore& store) const;
};

// A 32-bit integer stored as a number.
struct ProfileInt {
  std::int32_t value = 0;
  std::string section;     // empty until bound
  std::string key;         // empty until bound
  bool fromStore = false;  // the value was read from a stored key

  bool IsBound() const { return !section.empty() && !key.empty(); }

  // Binds the record and reads it; a missing key or one that holds no
  // 32-bit integer reads as the default.
  void Load(const ProfileStore& store, std::string_view key, std::int32_t defaultValue);

  // Writes the value when the stored integer is missing, unreadable or
  // differs; writes nothing for an unbound record. Inside ProfileStore::Update.
  void Save(ProfileStore& store) const;
};

}  // namespace lobeset
