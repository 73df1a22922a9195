#include "settings/calibration_profile.h"

#include <optional>
#include <string>
#include <type_traits>

#include "convert/number_text.h"

namespace lobeset {
namespace {

// Built-in defaults of one kind's records, in load order. Cser's built-in
// default 999999999000 is stored and used as "1e+012", i.e. exactly 1e12.
struct KindDefaults {
  InstrumentKind kind;
  double ccon;  // pF
  double lcon;  // nH
  double cser;  // pF
  std::int32_t compCon;
  std::optional<std::int32_t> allowCompCon;  // none: never stored
};

constexpr double kNoSeriesCapacitor = 999999999000.0;

// Kinds 5 and 6 have no keys; kind 10 is loaded before kind 9.
constexpr KindDefaults kKindDefaults[] = {
    {0, 3.5, 13, kNoSeriesCapacitor, 1, 1},
    {1, 0, 0, kNoSeriesCapacitor, 0, std::nullopt},
    {2, 1.5, 11.5, 100000, 1, 1},
    {3, 1.5, 11.5, 100000, 1, 1},
    {4, 0, 0, kNoSeriesCapacitor, 0, std::nullopt},
    {7, 2, 0, kNoSeriesCapacitor, 0, 0},
    {8, 2, 0, kNoSeriesCapacitor, 0, 0},
    {10, 2, 0, kNoSeriesCapacitor, 0, 0},
    {9, 2, 0, kNoSeriesCapacitor, 0, 0},
    {11, 0, 0, kNoSeriesCapacitor, 0, 0},
    {12, 0, 0, kNoSeriesCapacitor, 0, 0},
};

std::string KeyOf(std::string_view name, InstrumentKind kind) {
  std::string key(name);
  key += kInstrumentKinds[static_cast<std::size_t>(kind)].keySuffix;
  return key;
}

}  // namespace

void CalibrationProfile::Load(QSettings& store) {
  for (const KindDefaults& d : kKindDefaults) {
    const auto k = static_cast<std::size_t>(d.kind);
    m_ccon[k].Load(store, KeyOf("Ccon", d.kind), d.ccon);
    m_lcon[k].Load(store, KeyOf("Lcon", d.kind), d.lcon);
    m_cser[k].Load(store, KeyOf("Cser", d.kind), d.cser);
    m_compCon[k].Load(store, KeyOf("CompCon", d.kind), d.compCon);
    if (d.allowCompCon) {
      m_allowCompCon[k].Load(store, KeyOf("AllowCompCon", d.kind), *d.allowCompCon);
    } else {
      m_allowCompCon[k] = ProfileInt{};
    }
  }
  m_rswr.Load(store, "Rswr", 50);
  m_rdown.Load(store, "Rdown", 51.1);
  m_rup.Load(store, "Rup", 43.53);
  m_uopen.Load(store, "Uopen", 1.852);
}

void CalibrationProfile::Save(QSettings& store) const {
  for (auto k = kInstrumentKindCount; k-- > 0;) m_compCon[static_cast<std::size_t>(k)].Save(store);
  for (auto k = kInstrumentKindCount; k-- > 0;) m_allowCompCon[static_cast<std::size_t>(k)].Save(store);
  for (auto k = kInstrumentKindCount; k-- > 0;) m_cser[static_cast<std::size_t>(k)].Save(store);
  for (auto k = kInstrumentKindCount; k-- > 0;) m_ccon[static_cast<std::size_t>(k)].Save(store);
  for (auto k = kInstrumentKindCount; k-- > 0;) m_lcon[static_cast<std::size_t>(k)].Save(store);
  m_rdown.Save(store);
  m_rup.Save(store);
  m_uopen.Save(store);
  m_rswr.Save(store);
}

CalibrationValues CalibrationProfile::Values() const {
  CalibrationValues v;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kInstrumentKindCount); ++k) {
    v.Ccon[k] = m_ccon[k].value;
    v.Lcon[k] = m_lcon[k].value;
    v.Cser[k] = m_cser[k].value;
    v.CompCon[k] = m_compCon[k].value;
    v.AllowCompCon[k] = m_allowCompCon[k].value;
  }
  v.Rswr = m_rswr.value;
  v.Rdown = m_rdown.value;
  v.Rup = m_rup.value;
  v.Uopen = m_uopen.value;
  return v;
}

std::vector<CalibrationProfile::Entry> CalibrationProfile::BoundRecords() const {
  std::vector<Entry> entries;
  const auto add = [&entries](const auto& record) {
    if (!record.IsBound()) return;
    Entry entry;
    if constexpr (std::is_same_v<std::decay_t<decltype(record)>, ProfileDouble>) {
      entry.real = &record;
    } else {
      entry.integer = &record;
    }
    entries.push_back(entry);
  };
  for (const KindDefaults& d : kKindDefaults) {
    const auto k = static_cast<std::size_t>(d.kind);
    add(m_ccon[k]);
    add(m_lcon[k]);
    add(m_cser[k]);
    add(m_compCon[k]);
    add(m_allowCompCon[k]);
  }
  add(m_rswr);
  add(m_rdown);
  add(m_rup);
  add(m_uopen);
  return entries;
}

std::string DescribeCalibration(const CalibrationProfile& profile, const std::string& source) {
  std::string text = "Calibration values read from " + source + "\n";
  for (const CalibrationProfile::Entry& entry : profile.BoundRecords()) {
    text += entry.Key();
    text += " = ";
    text += entry.real ? FormatGeneral(entry.real->value) : std::to_string(entry.integer->value);
    text += entry.FromStore() ? " (stored)\n" : " (default)\n";
  }
  return text;
}

}  // namespace lobeset
