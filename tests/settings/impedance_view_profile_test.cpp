// The impedance plot's view in the PreviewView group: each view reads back
// as saved beside the group's other keys, a text that names no view reads
// as R and X, and a run that keeps R and X writes nothing.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "settings/impedance_view_profile.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

class ImpedanceViewProfileFile : public ::testing::Test {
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

TEST_F(ImpedanceViewProfileFile, EachViewReadsBackAsSavedBesideTheGroupsOtherKeys) {
  WriteRaw("[PreviewView]\nshown-at=antenna\n");
  for (const ImpedanceView view :
       {ImpedanceView::kQuality, ImpedanceView::kMagnitudePhase, ImpedanceView::kResistanceReactance}) {
    ProfileStore store = Open();
    SaveImpedanceView(store, view);
    EXPECT_EQ(LoadImpedanceView(Open()), view) << ReadRaw();
  }
  EXPECT_EQ(ReadRaw(), "[PreviewView]\nimpedance-plot=rx\nshown-at=antenna\n");
}

TEST_F(ImpedanceViewProfileFile, TextsThatNameNoViewAreRAndXAndKeepingItWritesNothing) {
  for (const char* text : {"Q", "z", "phase", ""}) {
    WriteRaw(std::string("[PreviewView]\nimpedance-plot=") + text + "\n");
    EXPECT_EQ(LoadImpedanceView(Open()), ImpedanceView::kResistanceReactance) << text;
  }
  WriteRaw("[Params]\nRswr=50\n");
  ProfileStore store = Open();
  SaveImpedanceView(store, ImpedanceView::kResistanceReactance);
  EXPECT_EQ(ReadRaw(), "[Params]\nRswr=50\n");
}

}  // namespace
}  // namespace lobeset
