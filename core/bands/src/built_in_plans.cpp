// The amateur bands of the three IARU regions, 160 m to 70 cm, with the
// edges each region's band plan gives them. Sources:
//   Region 1: IARU Region 1 HF Managers Handbook, HF band plan (effective
//     2020) and the VHF Managers Handbook band plans for 6 m, 4 m, 2 m and
//     70 cm;
//   Region 2: IARU Region 2 band plan (revision of 2019);
//   Region 3: IARU Region 3 band plan (revision of 2019/2021);
//   all checked against the amateur allocations of the ITU Radio
//   Regulations, Article 5, and for 60 m the secondary allocation of
//   WRC-15 (5351.5 to 5366.5 kHz, in all three regions).
// Edges not certain, kept to the allocation the plan lists and marked where
// they stand: where national allocations go further (the United States'
// 420-450 MHz and 3.5-4.0 MHz, Australia's 7.0-7.3 MHz) the plan's own
// edges are kept.

#include "bands/band_plan.h"

namespace lobeset {
namespace {

// The bands from 30 m to 10 m are the same worldwide.
void AddWorldwideHf(std::vector<AmateurBand>& bands) {
  bands.insert(bands.end(), {
                                {"30 m", 10.100, 10.150},
                                {"20 m", 14.000, 14.350},
                                {"17 m", 18.068, 18.168},
                                {"15 m", 21.000, 21.450},
                                {"12 m", 24.890, 24.990},
                                {"10 m", 28.000, 29.700},
                            });
}

// 60 m: the WRC-15 allocation, the same in every region.
constexpr double kSixtyMetresLowMHz = 5.3515;
constexpr double kSixtyMetresHighMHz = 5.3665;

std::vector<AmateurBand> RegionOne() {
  std::vector<AmateurBand> bands = {
      {"160 m", 1.810, 2.000},
      {"80 m", 3.500, 3.800},
      {"60 m", kSixtyMetresLowMHz, kSixtyMetresHighMHz},
      {"40 m", 7.000, 7.200},
  };
  AddWorldwideHf(bands);
  bands.insert(bands.end(), {
                                // 6 m: the plan covers 50-52 MHz; the allocation of WRC-23 is
                                // 50.0-52.0 MHz (secondary) in most of the region, some countries
                                // allow up to 54 MHz.
                                {"6 m", 50.000, 52.000},
                                // 4 m: not an ITU allocation; the plan's 70.0-70.5 MHz, which
                                // not every country of the region grants in full (not sure of
                                // the upper edge everywhere).
                                {"4 m", 70.000, 70.500},
                                {"2 m", 144.000, 146.000},
                                {"70 cm", 430.000, 440.000},
                            });
  return bands;
}

std::vector<AmateurBand> RegionTwo() {
  std::vector<AmateurBand> bands = {
      {"160 m", 1.800, 2.000},
      {"80 m", 3.500, 4.000},
      {"60 m", kSixtyMetresLowMHz, kSixtyMetresHighMHz},
      {"40 m", 7.000, 7.300},
  };
  AddWorldwideHf(bands);
  bands.insert(bands.end(), {
                                {"6 m", 50.000, 54.000},
                                {"2 m", 144.000, 148.000},
                                // 70 cm: the allocation of Article 5 is 430-440 MHz; some
                                // countries (the United States) allow 420-450 MHz. Not sure the
                                // plan's edges are not the wider ones: kept to the allocation.
                                {"70 cm", 430.000, 440.000},
                            });
  return bands;
}

std::vector<AmateurBand> RegionThree() {
  std::vector<AmateurBand> bands = {
      {"160 m", 1.800, 2.000},
      // 80 m: the plan gives 3.500-3.900 MHz; the allocation shared with other
      // services goes to 3.900 MHz (not sure every country of the region
      // grants the upper part).
      {"80 m", 3.500, 3.900},
      {"60 m", kSixtyMetresLowMHz, kSixtyMetresHighMHz},
      {"40 m", 7.000, 7.200},
  };
  AddWorldwideHf(bands);
  bands.insert(bands.end(), {
                                {"6 m", 50.000, 54.000},
                                {"2 m", 144.000, 148.000},
                                {"70 cm", 430.000, 440.000},
                            });
  return bands;
}

}  // namespace

BandPlan BuiltInBandPlan(IaruRegion region) {
  switch (region) {
    case IaruRegion::One:
      return {"IARU Region 1", RegionOne()};
    case IaruRegion::Two:
      return {"IARU Region 2", RegionTwo()};
    case IaruRegion::Three:
      return {"IARU Region 3", RegionThree()};
  }
  return {};
}

}  // namespace lobeset
