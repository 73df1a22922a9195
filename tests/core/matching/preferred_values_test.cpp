// Parts of the E series chosen by ratio, not by difference.

#include <gtest/gtest.h>

#include "matching/preferred_values.h"

namespace lobeset {
namespace {

TEST(PreferredValuesTest, NearestOnALogarithmicScale) {
  const struct {
    double value;
    double e12;
    double e24;
  } cases[] = {
      // 1.15 is halfway between 1.1 and 1.2 by difference, but above their
      // geometric mean 1.1489: 1.2 is the nearer by ratio.
      {1.15, 1.2, 1.2},
      {1.09, 1.0, 1.1},
      {0.3, 0.33, 0.3},
      // Above the last value of a decade the next decade's 1.0 is nearer.
      {9.6e-12, 1e-11, 1e-11},
      {9.4e-12, 1e-11, 9.1e-12},
      {4.7e-7, 4.7e-7, 4.7e-7},
      {182e-9, 180e-9, 180e-9},
      {2.45e-3, 2.7e-3, 2.4e-3},
      // Just under a power of ten, where log10 may round up.
      {0.99999999999, 1.0, 1.0},
      {1234.0, 1200.0, 1200.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_DOUBLE_EQ(NearestPreferredValue(c.value, PreferredSeries::E12), c.e12);
    EXPECT_DOUBLE_EQ(NearestPreferredValue(c.value, PreferredSeries::E24), c.e24);
  }
}

}  // namespace
}  // namespace lobeset
