#include "line/cable_presets.h"

#include <array>

#include "base/ascii_case.h"

namespace lobeset {
namespace {

constexpr double kMHz = 1e6;

// Nominal figures; a real cable differs from batch to batch, and so do the
// tables that quote them. Where a figure is recalled from a reference rather
// than read off the manufacturer's sheet, the comment says so: those are
// typical values, not precise ones.
constexpr std::array<CablePreset, 8> kCables{{
    // Solid-polyethylene RG-58C/U: Z0 and VF are those of the MIL-C-17
    // construction; the loss is the nominal 20.0 dB/100 m at 150 MHz of a
    // radio-repeater vendor's cable table (Codan, "Examples of cable &
    // connector losses"), in line with the manufacturers' catalogues.
    {"rg-58", "RG-58", 0.66, 50, 20.0, 150 * kMHz},
    // Foam RG-8X: VF 0.82 as in Belden's 9258 data sheet (recalled, not
    // re-read; other makers quote 0.78-0.80); loss 4.53 dB/100 ft
    // (14.9 dB/100 m) at 150 MHz from the ARRL's feed-line table, computed
    // with Times Microwave's cable calculator.
    {"rg-8x", "RG-8X", 0.82, 50, 14.9, 150 * kMHz},
    // Solid-polyethylene RG-213/U: Z0 and VF of the MIL-C-17 construction;
    // loss 8.9 dB/100 m at 150 MHz from the same Codan table as RG-58.
    {"rg-213", "RG-213", 0.66, 50, 8.9, 150 * kMHz},
    // Times Microwave LMR-400 data sheet: VF 0.85, 1.5 dB/100 ft
    // (4.9 dB/100 m) at 150 MHz (recalled from the sheet's attenuation
    // table, not re-read).
    {"lmr-400", "LMR-400", 0.85, 50, 4.9, 150 * kMHz},
    // SSB-Electronic Aircell 7 data sheet: VF 0.83, 7.9 dB/100 m at
    // 144 MHz (recalled, not re-read).
    {"aircell-7", "Aircell 7", 0.83, 50, 7.9, 144 * kMHz},
    // SSB-Electronic Ecoflex 10 data sheet: VF 0.86, 4.8 dB/100 m at
    // 144 MHz (recalled, not re-read).
    {"ecoflex-10", "Ecoflex 10", 0.86, 50, 4.8, 144 * kMHz},
    // 450 ohm "window" ladder line: nominal Z0 (measured lines are often
    // nearer 400 ohms), VF 0.91 and about 1 dB/100 m at 100 MHz as amateur
    // references quote it (ARRL Antenna Book's feed-line table, recalled):
    // approximate.
    {"window-450", "450 Ohm window line", 0.91, 450, 1.0, 100 * kMHz},
    // 300 ohm TV twin lead: nominal Z0, VF 0.80 and about 1.1 dB/100 ft
    // (3.6 dB/100 m) at 100 MHz as the same references quote it for
    // solid-polyethylene ribbon (recalled): approximate.
    {"twin-300", "300 Ohm twin lead", 0.80, 300, 3.6, 100 * kMHz},
}};

}  // namespace

std::span<const CablePreset> CablePresets() { return kCables; }

std::optional<CablePreset> CablePresetNamed(std::string_view key) {
  for (const CablePreset& cable : kCables) {
    if (EqualsIgnoringAsciiCase(key, cable.key)) return cable;
  }
  return std::nullopt;
}

FeedLine LineOfCable(const CablePreset& cable, double lengthMetres) {
  return {lengthMetres,        cable.velocityFactor,  cable.z0Ohms,
          cable.lossDbPer100m, cable.lossFrequencyHz, cable.displayName};
}

}  // namespace lobeset
