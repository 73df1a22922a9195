// The Session group of the profile: a session reads back as saved, beside
// Params and never in it, and what a later session no longer holds is
// removed; a session file as the core writes it reads the same through
// Qt's settings library.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "settings/preview_session_profile.h"
#include "settings/profile_store.h"

namespace lobeset {
namespace {

class PreviewSessionProfileFile : public ::testing::Test {
 protected:
  std::string Path() const { return (m_dir.path() + "/convertLobeset.conf").toStdString(); }
  void WriteRaw(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
  std::string ReadRaw() const {
    std::ifstream in(Path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ProfileStore Open() const { return ProfileStore::OpenFile(Path(), ProfileStore::Access::ReadWrite); }
  QTemporaryDir m_dir;
};

PreviewSession Session() {
  PreviewSession session;
  session.previewed = "/home/me/a, b.lobeset";
  session.pinned = {"/home/me/x;y.lobeset", "@/home/me/\"q\" \\z.lobeset", "/home/me/Größe.lobeset"};
  session.markersMHz = {7.05, 0.1 + 0.2};
  session.window = SessionWindow{6.9, 7.4};
  session.swrLimit = 2.5;
  session.swrLogarithmic = true;
  return session;
}

TEST_F(PreviewSessionProfileFile, ASessionReadsBackAsSavedAndWhatItNoLongerHoldsIsRemoved) {
  WriteRaw("[Params]\nRswr=50\n");
  {
    ProfileStore store = Open();
    SavePreviewSession(store, Session());
  }
  const ReadPreviewSessionResult read = LoadPreviewSession(Open());
  EXPECT_TRUE(read.refused.empty());
  EXPECT_EQ(read.session, Session());
  EXPECT_NE(ReadRaw().find("[Params]\nRswr=50\n"), std::string::npos);

  PreviewSession fewer;
  fewer.swrLogarithmic = false;
  {
    ProfileStore store = Open();
    SavePreviewSession(store, fewer);
  }
  EXPECT_EQ(LoadPreviewSession(Open()).session, fewer);
  EXPECT_EQ(ReadRaw().find("pinned-"), std::string::npos);
  EXPECT_EQ(ReadRaw().find("markers"), std::string::npos);
}

TEST_F(PreviewSessionProfileFile, ASessionFileReadsTheSameThroughQtsSettings) {
  PreviewSession session = Session();
  WriteRaw(SessionFileText(session));
  const ReadPreviewSessionResult read =
      LoadPreviewSession(ProfileStore::OpenFile(Path(), ProfileStore::Access::ReadOnly));
  EXPECT_TRUE(read.refused.empty());
  EXPECT_EQ(read.session, session);
}

}  // namespace
}  // namespace lobeset
