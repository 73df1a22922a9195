// The analyzer named in a description: "Instrument: " somewhere, and the text
// from character 12 on beginning with a display name and ";".

#include "archive/instrument_detection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "archive/sweep_archive.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

using namespace std::string_literals;

TEST(InstrumentDetection, EveryKindFromTheAnalyzersOwnDescription) {
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    EXPECT_EQ(kind, DetectInstrumentKind(tools::DescriptionNaming(kind))) << DisplayName(kind);
  }
}

TEST(InstrumentDetection, Rules) {
  struct Case {
    std::string description;
    std::optional<InstrumentKind> expected;
  };
  const std::string kTwelve(12, '#');  // as long as the marker
  const Case cases[] = {
      {"Instrument: QZ-13;", 2},
      {"Instrument: Imported data;", 12},
      {"Instrument: QZ-13;;more", 2},
      {"Instrument: QZ-13 ; Date", std::nullopt},  // name followed by a space
      {"Instrument: QZ-13", std::nullopt},         // name at the end
      {"Instrument: QZ-1;", std::nullopt},         // a prefix of a name
      {"Instrument: Imported;", std::nullopt},
      {" Instrument: QZ-13;", std::nullopt},  // a character before the marker
      {"Instrument:  QZ-13;", std::nullopt},
      {"instrument: QZ-13;", std::nullopt},                // the marker is case-sensitive
      {kTwelve + "QZ-13;", std::nullopt},                  // name at 12 but no marker anywhere
      {kTwelve + "QZ-13; Instrument: x", 2},               // marker later, name at 12
      {kTwelve + "QZ-13;\0Instrument: x"s, std::nullopt},  // the marker behind a NUL
      {"\0Instrument: QZ-13;"s, std::nullopt},
      {"Instrument: QZ-13;\0junk"s, 2},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, DetectInstrumentKind(c.description)) << '"' << c.description << '"';
  }
}

TEST(InstrumentDetection, Utf16DescriptionDetectsLikeNarrow) {
  for (const auto& text : {tools::DescriptionNaming(2, "Ort: M\xC3\xBCnchen"), "Instrument: QZ-13 x"s}) {
    const auto narrow = LoadSweepArchive(MemoryByteSource(tools::EncodeArchive(testing::Archive({}, text))));
    const auto wide = LoadSweepArchive(MemoryByteSource(
        tools::EncodeArchive(testing::Archive({}, text, tools::CountForm::Shortest, tools::TextEncoding::Utf16))));
    ASSERT_TRUE(narrow.ok() && wide.ok());
    ASSERT_TRUE(narrow->description && wide->description);
    EXPECT_EQ(*narrow->description, *wide->description);
    EXPECT_EQ(DetectInstrumentKind(*narrow->description), DetectInstrumentKind(*wide->description)) << text;
  }
}

}  // namespace
}  // namespace lobeset
