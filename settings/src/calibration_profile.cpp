#include "settings/calibration_profile.h"

#include <optional>
#include <string>

#include "impedance/calibration_table.h"
#include "settings/calibration_checks.h"
#include "touchstone/number_text.h"

namespace lobeset {
namespace {

// Index of the record of `quantity` and `kind`, if there is one.
std::optional<std::size_t> IndexOf(CalibrationQuantity quantity, InstrumentKind kind) {
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].quantity == quantity && records[i].kind == kind) return i;
  }
  return std::nullopt;
}

}  // namespace

void CalibrationProfile::Load(const ProfileStore& store) {
  const auto records = CalibrationRecords();
  static_assert(kRecordCount == 57);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CalibrationRecord& record = records[i];
    if (record.IsInteger()) {
      m_integers[i].Load(store, record.Key(), static_cast<std::int32_t>(record.defaultValue));
    } else {
      m_reals[i].Load(store, record.Key(), record.defaultValue);
    }
  }
}

void CalibrationProfile::Save(ProfileStore& store) const {
  const auto save = [&](std::optional<std::size_t> i) {
    if (!i) return;
    if (CalibrationRecords()[*i].IsInteger()) {
      m_integers[*i].Save(store);
    } else {
      m_reals[*i].Save(store);
    }
  };
  using Q = CalibrationQuantity;
  for (const Q quantity : {Q::CompCon, Q::AllowCompCon, Q::Cser, Q::Ccon, Q::Lcon}) {
    for (auto k = kInstrumentKindCount; k-- > 0;) save(IndexOf(quantity, k));
  }
  for (const Q quantity : {Q::Rdown, Q::Rup, Q::Uopen, Q::Rswr}) save(IndexOf(quantity, 0));
}

CalibrationValues CalibrationProfile::Values() const {
  CalibrationValues values;
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].IsInteger()) {
      if (m_integers[i].IsBound()) SetRecordValue(values, records[i], m_integers[i].value);
    } else if (m_reals[i].IsBound()) {
      SetRecordValue(values, records[i], m_reals[i].value);
    }
  }
  return values;
}

std::vector<CalibrationProfile::Entry> CalibrationProfile::BoundRecords() const {
  std::vector<Entry> entries;
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    Entry entry;
    if (records[i].IsInteger()) {
      if (m_integers[i].IsBound()) entry.integer = &m_integers[i];
    } else if (m_reals[i].IsBound()) {
      entry.real = &m_reals[i];
    }
    if (entry.real || entry.integer) entries.push_back(entry);
  }
  return entries;
}

std::string DescribeCalibration(const CalibrationProfile& profile, const std::string& source) {
  std::string text = "Calibration values read from " + source + "\n";
  for (const CalibrationProfile::Entry& entry : profile.BoundRecords()) {
    text += entry.Key();
    text += " = ";
    text += entry.real ? FormatGeneral(entry.real->value) : std::to_string(entry.integer->value);
    text += entry.FromStore() ? " (stored" : " (default";
    text += IsUsableValue(entry) ? ")\n" : ", not usable)\n";
  }
  return text;
}

}  // namespace lobeset
