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
        for (const FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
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
  WriteRaw(
      "[Output]\nformat=CSV\ntouchstone=polar\nparameter=y\nfrequency-unit=THz\nmetadata=yes\n");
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
