// The preview's session as text: every value reads back as written, also
// paths that need quoting; files that are too large, are no settings, hold
// no session or hold a value that is not valid are refused with their
// reason; unknown keys are ignored.

#include <gtest/gtest.h>

#include <map>

#include "profile/preview_session.h"

namespace lobeset {
namespace {

PreviewSession FullSession() {
  PreviewSession session;
  session.previewed = "/home/me/sweeps/dipole.lobeset";
  // Commas, ";", quotes, backslashes, blanks at the ends, a leading "@"
  // and letters beyond ASCII: each would change meaning unquoted.
  session.pinned = {"/a/b, c.lobeset",    "/a/x;y.lobeset", "/a/\"q\"\\w.lobeset",
                    " /a/blank.lobeset ", "@ByteArray(x)",  "/a/Größe.lobeset"};
  session.markersMHz = {7.05, 14.2, 0.1 + 0.2, 1e-300};
  session.window = SessionWindow{6.9, 7.4};
  session.swrLimit = 2.5;
  session.swrLogarithmic = true;
  session.bandPlan = "/plans/my plan, v2.txt";
  return session;
}

TEST(PreviewSessionFile, EveryValueReadsBackAsWritten) {
  const PreviewSession session = FullSession();
  const Result<PreviewSession> read = ReadSessionFileText(SessionFileText(session));
  ASSERT_TRUE(read.ok()) << Message(read.status());
  EXPECT_EQ(*read, session);

  // Nothing chosen but the scale: the other keys stay out.
  PreviewSession sparse;
  sparse.swrLogarithmic = false;
  EXPECT_EQ(SessionFileText(sparse), "[Session]\nswr-scale=\"linear\"\n");
  const Result<PreviewSession> sparseRead = ReadSessionFileText(SessionFileText(sparse));
  ASSERT_TRUE(sparseRead.ok());
  EXPECT_EQ(*sparseRead, sparse);
}

TEST(PreviewSessionFile, HandWrittenValuesAndUnknownKeysAreRead) {
  const Result<PreviewSession> read = ReadSessionFileText(
      "; written by hand\r\n[Other]\nmarkers=1\n[Session]\nunknown=whatever\nmarkers=  7  14.25\t21 \n"
      "window=0 30\nswr-scale=log\npinned-3=/c.lobeset\npinned-1=/a.lobeset\n");
  ASSERT_TRUE(read.ok()) << Message(read.status());
  EXPECT_EQ(read->markersMHz, (std::vector<double>{7, 14.25, 21}));
  EXPECT_EQ(read->window, (SessionWindow{0, 30}));
  EXPECT_EQ(read->pinned, (std::vector<std::string>{"/a.lobeset", "/c.lobeset"}));
  EXPECT_EQ(read->swrLogarithmic, true);
  EXPECT_FALSE(read->swrLimit);
}

TEST(PreviewSessionFile, BadFilesAreRefusedWithTheirReason) {
  const std::string manyMarkers = [] {
    std::string text = "[Session]\nmarkers=";
    for (int i = 0; i < 65; ++i) text += std::to_string(i + 1) + " ";
    return text + "\n";
  }();
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {std::string(kMaxSessionFileBytes + 1, ';'), "A session file holds at most 65536 bytes."},
      {"", "This is no session file: it holds no [Session] group."},
      {"[Params]\nRswr=50\n", "This is no session file: it holds no [Session] group."},
      {"\x89PNG\r\n\x1a\n", "This is no session file: some of its lines are no settings."},
      {"[Session]\nswr-limit=1\n", "The session's \"swr-limit\" is not an SWR above 1."},
      {"[Session]\nswr-limit=nan\n", "The session's \"swr-limit\" is not an SWR above 1."},
      {"[Session]\nswr-limit=2 3\n", "The session's \"swr-limit\" is not an SWR above 1."},
      {"[Session]\nswr-scale=Log\n", "The session's \"swr-scale\" is neither \"linear\" nor \"log\"."},
      {"[Session]\nwindow=7.4 6.9\n", "The session's \"window\" is not two frequencies in MHz, the lower first."},
      {"[Session]\nwindow=7\n", "The session's \"window\" is not two frequencies in MHz, the lower first."},
      {"[Session]\nwindow=-1 7\n", "The session's \"window\" is not two frequencies in MHz, the lower first."},
      {"[Session]\nmarkers=7 1e999\n", "The session's \"markers\" is not up to 64 frequencies in MHz."},
      {"[Session]\nmarkers=7MHz\n", "The session's \"markers\" is not up to 64 frequencies in MHz."},
      {manyMarkers, "The session's \"markers\" is not up to 64 frequencies in MHz."},
      {"[Session]\npreviewed=\"\"\n", "The session's \"previewed\" is not a file's path."},
      {"[Session]\npinned-2=\"a\\tb\"\n", "The session's \"pinned-2\" is not a file's path."},
      {"[Session]\npinned-1=a\\001b\n", "The session's \"pinned-1\" is not a file's path."},
      {"[Session]\npinned-1=" + std::string(kMostSessionTextBytes + 1, 'a') + "\n",
       "The session's \"pinned-1\" is not a file's path."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    const Result<PreviewSession> read = ReadSessionFileText(text);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(Message(read.status()), message);
  }
}

// The profile's group is read value by value: what is not valid is named
// and left out, the rest is kept.
TEST(PreviewSessionLookup, InvalidValuesAreLeftOutOneByOne) {
  const std::map<std::string, std::string, std::less<>> stored{
      {"swr-limit", "0.5"}, {"markers", "7 14"}, {"pinned-1", ""}, {"pinned-2", "/b.lobeset"}};
  const ReadPreviewSessionResult read = ReadPreviewSession([&stored](std::string_view key) {
    const auto found = stored.find(key);
    return found == stored.end() ? std::nullopt : std::optional(found->second);
  });
  EXPECT_EQ(read.session.markersMHz, (std::vector<double>{7, 14}));
  EXPECT_EQ(read.session.pinned, std::vector<std::string>{"/b.lobeset"});
  EXPECT_FALSE(read.session.swrLimit);
  EXPECT_EQ(read.refused, (std::vector<std::string>{"The session's \"pinned-1\" is not a file's path.",
                                                    "The session's \"swr-limit\" is not an SWR above 1."}));
}

}  // namespace
}  // namespace lobeset
