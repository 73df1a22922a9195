// The PreviewView group of the profile: a view reads back as saved, beside
// Params and never in it, and stored values that name no choice leave the
// defaults.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "line/cable_presets.h"
#include "settings/preview_view_profile.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

class PreviewViewProfileFile : public ::testing::Test {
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

TEST_F(PreviewViewProfileFile, AViewReadsBackAsSavedBesideParams) {
  WriteRaw("[Params]\nRswr=50\n");
  const PreviewView views[] = {
      {LineOfCable(*CablePresetNamed("aircell-7"), 23.25), LineEnd::Analyzer, LineEnd::Antenna, 75},
      {{7.5, 0.8, 300, 3.6, 100e6, {}}, LineEnd::Antenna, LineEnd::Analyzer, 62.5},
      {{1e-2, 1, 50, 0, 0, {}}, LineEnd::Antenna, LineEnd::Antenna, std::nullopt},
  };
  for (const PreviewView& view : views) {
    ProfileStore store = Open();
    SavePreviewView(store, view);
    EXPECT_EQ(LoadPreviewView(Open()), view) << ReadRaw();
  }
  EXPECT_EQ(ReadRaw(),
            "[Params]\nRswr=50\n\n"
            "[PreviewView]\nline=\"0.01,1,50\"\nmeasured-at=antenna\nshown-at=antenna\n");
}

TEST_F(PreviewViewProfileFile, ValuesThatNameNoChoiceLeaveTheDefaults) {
  WriteRaw("[PreviewView]\nline=rg-59:10\nmeasured-at=shack\nshown-at=\nreference=-50\n");
  EXPECT_EQ(LoadPreviewView(Open()), DefaultPreviewView());
  WriteRaw("[PreviewView]\nline=12,1.5\nreference=abc\n");
  EXPECT_EQ(LoadPreviewView(Open()), DefaultPreviewView());
}

}  // namespace
}  // namespace lobeset
