// Values typed beside the plots: a marker's frequency with or without its
// unit, and the SWR the bands are at.

#include "preview/typed_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lobeset {
namespace {

TEST(TypedValues, FrequencyIsANumberWithAnOptionalUnit) {
  struct Case {
    const char* text;
    std::optional<double> mhz;
  };
  for (const Case& c :
       {Case{"14.2", 14.2}, Case{" 14,2 MHz ", 14.2}, Case{"14200kHz", 14.2}, Case{"0.0142 GHz", 14.2},
        Case{"14200000 Hz", 14.2}, Case{"14200 KHZ", 14.2}, Case{"1e1", 10.0}, Case{".5", 0.5},
        Case{"-3", std::nullopt}, Case{"0", std::nullopt}, Case{"14.", std::nullopt}, Case{"1e999", std::nullopt},
        Case{"14 MHz 2", std::nullopt}, Case{"14 mhzz", std::nullopt}, Case{"", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    const std::optional<double> mhz = TypedFrequencyMHz(c.text);
    ASSERT_EQ(mhz.has_value(), c.mhz.has_value());
    if (mhz) {
      EXPECT_NEAR(*mhz, *c.mhz, 1e-12);
    }
  }
  EXPECT_NEAR(*TypedFrequencyMHz("250", 3), 0.25, 1e-12);  // the unit shown when none is typed
}

TEST(TypedValues, MarkerInsideTheSweepOrWhyNot) {
  std::vector<PreviewPoint> points(3);
  points[0].frequencyMHz = 14.3;
  points[1].frequencyMHz = 14.0;
  points[2].frequencyMHz = 14.1;
  EXPECT_EQ(TypedMarkerOn("14200 kHz", 0, points).mhz, 14.2);
  EXPECT_EQ(TypedMarkerOn("14.3", 0, points).mhz, 14.3);
  const TypedMarker outside = TypedMarkerOn(" 14.5 MHz ", 0, points);
  EXPECT_FALSE(outside.mhz);
  EXPECT_EQ(outside.refusal, "14.5 MHz is outside this sweep");
  EXPECT_EQ(TypedMarkerOn("fourteen", 0, points).refusal, "Type a frequency, such as 14.2 or 14200 kHz");
  EXPECT_EQ(TypedMarkerOn("14", 0, {}).refusal, "14 is outside this sweep");
}

TEST(TypedValues, SwrLimitIsANumberAboveOne) {
  struct Case {
    const char* text;
    std::optional<double> limit;
  };
  for (const Case& c :
       {Case{"1.8", 1.8}, Case{" 2,5 ", 2.5}, Case{"3", 3.0}, Case{"1", std::nullopt}, Case{"0.5", std::nullopt},
        Case{"-2", std::nullopt}, Case{"2x", std::nullopt}, Case{"1e999", std::nullopt}, Case{"", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TypedSwrLimit(c.text), c.limit);
  }
}

}  // namespace
}  // namespace lobeset
