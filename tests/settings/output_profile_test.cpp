// The Output group of the profile: every layout reads back as written, only
// changed keys are written, unknown values are reported and left alone, and
// a damaged profile is not rewritten.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/output_profile.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

class OutputProfileFile : public ::testing::Test {
 protected:
  std::string Path() const { return (m_dir.path() + "/convertLobeset.conf").toStdString(); }
  void WriteRaw(const std::string& text) const { std::ofstream(Path()) << text; }
  std::string ReadRaw() const {
    std::ifstream in(Path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ProfileStore Open() const { return ProfileStore::OpenFile(Path(), ProfileStore::Access::ReadWrite); }
  QTemporaryDir m_dir;
};

TEST_F(OutputProfileFile, EveryLayoutReadsBackAsSaved) {
  for (const FileKind file : {FileKind::Touchstone, FileKind::Csv}) {
    for (const TouchstoneData data :
         {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle}) {
      for (const NetworkParameter parameter : {NetworkParameter::S, NetworkParameter::Z}) {
        for (const FrequencyUnit unit :
             {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
          for (const bool metadata : {false, true}) {
            const OutputFormat format{file, data, parameter, unit, metadata};
            ProfileStore store = Open();
            SaveOutputFormat(store, format);
            const LoadedOutputFormat loaded = LoadOutputFormat(Open());
            EXPECT_EQ(loaded.format, format);
            EXPECT_TRUE(loaded.warnings.empty());
          }
        }
      }
    }
  }
}

TEST_F(OutputProfileFile, TheGroupHoldsTheCommandLinesNamesBesideParams) {
  WriteRaw("[Params]\nRswr=75\n");
  ProfileStore store = Open();
  SaveOutputFormat(store, {.file = FileKind::Csv, .unit = FrequencyUnit::GHz});
  EXPECT_EQ(ReadRaw(),
            "[Output]\nformat=csv\nfrequency-unit=ghz\nmetadata=false\nparameter=s\ntouchstone=ri\n\n"
            "[Params]\nRswr=75\n");
}

TEST_F(OutputProfileFile, NoKeysLoadAsTheDefaultFile) {
  WriteRaw("[Params]\nRswr=75\n");
  const LoadedOutputFormat loaded = LoadOutputFormat(Open());
  EXPECT_EQ(loaded.format, OutputFormat{});
  EXPECT_TRUE(loaded.warnings.empty());
}

TEST_F(OutputProfileFile, ValuesThatNameNoChoiceAreReportedAndTheRestIsRead) {
  WriteRaw("[Output]\nformat=CSV\ntouchstone=polar\nparameter=y\nfrequency-unit=THz\nmetadata=yes\n");
  const LoadedOutputFormat loaded = LoadOutputFormat(Open());
  EXPECT_EQ(loaded.format, OutputFormat{.file = FileKind::Csv});
  const std::vector<std::string> expected{
      "Output/touchstone = polar is not one of ri, ma, db; ri is used.",
      "Output/parameter = y is not one of s, z; s is used.",
      "Output/frequency-unit = THz is not one of hz, khz, mhz, ghz; mhz is used.",
      "Output/metadata = yes is not one of true, false; false is used.",
  };
  EXPECT_EQ(loaded.warnings, expected);
}

// The model for archives that name none, by the kinds' display names with
// case ignored, or "carried-over"; anything else is said and carried over.
TEST_F(OutputProfileFile, TheAnalyzerForUnnamedArchivesIsReadByItsDisplayName) {
  const struct {
    const char* stored;
    std::optional<InstrumentKind> kind;
    bool warned;
  } cases[] = {
      {"QZ-18", 7, false},           {"imported data", 12, false}, {"Carried-Over", std::nullopt, false},
      {"QZ-20", std::nullopt, true}, {"QZ18", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteRaw(std::string("[Output]\nanalyzer=") + c.stored + "\n");
    const LoadedOutputFormat loaded = LoadOutputFormat(Open());
    EXPECT_EQ(loaded.analyzer, c.kind);
    if (c.warned) {
      EXPECT_EQ(loaded.warnings, std::vector<std::string>{
                                     std::string("Output/analyzer = ") + c.stored +
                                     " is not one of carried-over, QZ-11, QZ-12, QZ-13, QZ-14, QZ-15, QZ-16, QZ-17, "
                                     "QZ-18, QZ-19, QZ-21, QZ-22, QZ-23, Imported data; carried-over is used."});
    } else {
      EXPECT_TRUE(loaded.warnings.empty());
    }
  }
  WriteRaw("[Params]\nRswr=75\n");
  {
    ProfileStore store = Open();
    SaveAnalyzerChoice(store, 7);
  }
  EXPECT_EQ(ReadRaw(), "[Output]\nanalyzer=QZ-18\n\n[Params]\nRswr=75\n");
  {
    ProfileStore store = Open();
    SaveAnalyzerChoice(store, std::nullopt);
  }
  EXPECT_EQ(LoadOutputFormat(Open()).analyzer, std::nullopt);
  EXPECT_EQ(ReadRaw(), "[Output]\nanalyzer=carried-over\n\n[Params]\nRswr=75\n");
}

TEST_F(OutputProfileFile, SavingTheStoredLayoutChangesNothingAndADamagedProfileIsLeftAlone) {
  const std::string stored =
      "[Output]\nformat=touchstone\nfrequency-unit=mhz\nmetadata=false\nparameter=s\ntouchstone=ri\n";
  WriteRaw(stored);
  const auto modified = std::filesystem::last_write_time(Path());
  ProfileStore unchanged = Open();
  SaveOutputFormat(unchanged, OutputFormat{});
  EXPECT_EQ(ReadRaw(), stored);
  EXPECT_EQ(std::filesystem::last_write_time(Path()), modified);

  const std::string damaged = "[Params\nRswr=75\n";  // an unclosed section
  WriteRaw(damaged);
  ProfileStore damagedStore = Open();
  SaveOutputFormat(damagedStore, OutputFormat{.file = FileKind::Csv});
  EXPECT_EQ(ReadRaw(), damaged);
}

}  // namespace
}  // namespace lobeset
