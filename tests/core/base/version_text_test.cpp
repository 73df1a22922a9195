#include "base/version_text.h"

#include <gtest/gtest.h>

namespace lobeset {
namespace {

TEST(VersionTextTest, DropsTrailingZeroParts) {
  EXPECT_EQ(VersionText(1, 0, 0, 1), "1.0.0.1");
  EXPECT_EQ(VersionText(1, 0, 2, 0), "1.0.2");
  EXPECT_EQ(VersionText(1, 0, 0, 0), "1.0");
  EXPECT_EQ(VersionText(2, 5, 0, 3), "2.5.0.3");
  EXPECT_EQ(VersionText(3, 1, 4, 1), "3.1.4.1");
  EXPECT_EQ(ProgramVersionText(), "1.0.0.1");
}

}  // namespace
}  // namespace lobeset
