#pragma once
// The 57 settings records that hold the calibration values: one per record
// of impedance/calibration_table.h, with its key and built-in default.

#include <array>
#include <string>
#include <vector>

#include "impedance/calibration.h"
#include "settings/profile_record.h"

namespace lobeset {

class ProfileStore;

class CalibrationProfile {
 public:
  // One bound record, for reports: exactly one pointer is set.
  struct Entry {
    const ProfileDouble* real = nullptr;
    const ProfileInt* integer = nullptr;
    const std::string& Key() const { return real ? real->key : integer->key; }
    bool FromStore() const { return real ? real->fromStore : integer->fromStore; }
  };

  // Binds and reads the records in the table's order.
  void Load(const ProfileStore& store);

  // Writes back every bound record whose stored form is missing or differs,
  // in the order CompCon, AllowCompCon, Cser, Ccon, Lcon (each from kind 12
  // down to 0), Rdown, Rup, Uopen, Rswr. Without a preceding Load nothing is
  // bound and nothing is written. Inside ProfileStore::Update.
  void Save(ProfileStore& store) const;

  // The loaded values; unbound elements are 0.
  [[nodiscard]] CalibrationValues Values() const;

  // The bound records in load order.
  [[nodiscard]] std::vector<Entry> BoundRecords() const;

 private:
  static constexpr std::size_t kRecordCount = 57;
  // Element i is record i of the table, a double or an integer as it says.
  std::array<ProfileDouble, kRecordCount> m_reals;
  std::array<ProfileInt, kRecordCount> m_integers;
};

// One line per bound record in load order, "key = value (stored|default)",
// the value in the number text form, after a first line naming the source;
// a value that cannot make a valid file is marked "(stored, not usable)".
[[nodiscard]] std::string DescribeCalibration(const CalibrationProfile& profile, const std::string& source);

}  // namespace lobeset
