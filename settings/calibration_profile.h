#pragma once
// The 57 settings records that hold the calibration values, with their keys,
// built-in defaults, load order and write-back order.

#include <string>
#include <vector>

#include "impedance/calibration.h"
#include "settings/profile_record.h"

class QSettings;

namespace lobeset {

class CalibrationProfile {
 public:
  // One bound record, for reports: exactly one pointer is set.
  struct Entry {
    const ProfileDouble* real = nullptr;
    const ProfileInt* integer = nullptr;
    const std::string& Key() const { return real ? real->key : integer->key; }
    bool FromStore() const { return real ? real->fromStore : integer->fromStore; }
  };

  // Binds and reads the records: for kinds 0, 1, 2, 3, 4, 7, 8, 10, 9, 11,
  // 12 Ccon, Lcon, Cser, CompCon, AllowCompCon (none for kinds 1 and 4),
  // then Rswr, Rdown, Rup, Uopen. Kinds 5 and 6 are never bound.
  void Load(QSettings& store);

  // Writes back every bound record whose stored form is missing or differs,
  // in the order CompCon, AllowCompCon, Cser, Ccon, Lcon (each from kind 12
  // down to 0), Rdown, Rup, Uopen, Rswr. Without a preceding Load nothing is
  // bound and nothing is written. Does not sync the store.
  void Save(QSettings& store) const;

  // The loaded values; unbound elements are 0.
  [[nodiscard]] CalibrationValues Values() const;

  // The bound records in load order.
  [[nodiscard]] std::vector<Entry> BoundRecords() const;

 private:
  // Declared in the order whose reverse is the write-back order.
  ProfileDouble m_rswr, m_uopen, m_rup, m_rdown;
  PerKind<ProfileDouble> m_lcon, m_ccon, m_cser;
  PerKind<ProfileInt> m_allowCompCon, m_compCon;
};

// One line per bound record in load order, "key = value (stored|default)",
// the value in the number text form, after a first line naming the source.
[[nodiscard]] std::string DescribeCalibration(const CalibrationProfile& profile, const std::string& source);

}  // namespace lobeset
