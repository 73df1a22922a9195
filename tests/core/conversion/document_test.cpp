// Loading archives into the one document, one after another: what each load
// replaces, what it keeps, and the current instrument kind carried between.

#include "conversion/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "impedance/instrument_kind.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

class DocumentTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = m_folder / name;
    EXPECT_TRUE(tools::WriteFile(path, bytes));
    return path;
  }
  std::string WriteArchive(const std::string& name, std::uint32_t points, const std::string& description) {
    return Write(name, tools::EncodeArchive(
                           testing::Archive(tools::SyntheticSweep(5, points, 1'000'000, 2'000'000), description)));
  }

  ScratchFolder m_folder;
  std::vector<std::string> m_reported;
  ConversionSession m_session;
  CconvertLobesetDoc m_doc{m_session, [this](const std::string& message) { m_reported.push_back(message); }};
};

TEST_F(DocumentTest, LoadReplacesPointsAndDescriptionAndSelectsTheKind) {
  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("a.lobeset", 4, tools::DescriptionNaming(2))).ok());
  EXPECT_EQ(4u, m_doc.m_points.size());
  EXPECT_EQ(tools::DescriptionNaming(2), m_doc.m_description);
  EXPECT_EQ(2, m_session.CurrentInstrumentKind());
  EXPECT_FALSE(m_doc.IsModified());
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(DocumentTest, KindCarriesOverLoadsThatNameNone) {
  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("qz13.lobeset", 3, tools::DescriptionNaming(2))).ok());

  // No recognised name: new points and description, kind 2 stays.
  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("plain.lobeset", 2, "Instrument: QZ-99; x")).ok());
  EXPECT_EQ(2u, m_doc.m_points.size());
  EXPECT_EQ("Instrument: QZ-99; x", m_doc.m_description);
  EXPECT_EQ(2, m_session.CurrentInstrumentKind());

  // A zero-length file: no points, the description and the kind stay.
  ASSERT_TRUE(m_doc.OnOpenDocument(Write("empty.lobeset", {})).ok());
  EXPECT_TRUE(m_doc.m_points.empty());
  EXPECT_EQ("Instrument: QZ-99; x", m_doc.m_description);
  EXPECT_EQ(2, m_session.CurrentInstrumentKind());

  // 00 00 00: no points and an empty description.
  ASSERT_TRUE(m_doc.OnOpenDocument(Write("blank.lobeset", {0, 0, 0})).ok());
  EXPECT_EQ("", m_doc.m_description);
  EXPECT_EQ(2, m_session.CurrentInstrumentKind());

  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("imported.lobeset", 1, tools::DescriptionNaming(12))).ok());
  EXPECT_EQ(12, m_session.CurrentInstrumentKind());
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(DocumentTest, FailedLoadReportsOnceAndKeepsKindAndDescription) {
  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("qz13.lobeset", 3, tools::DescriptionNaming(2))).ok());

  // The bad archive names another kind: a failed load must not apply it.
  auto truncated =
      tools::EncodeArchive(testing::Archive(tools::SyntheticSweep(3, 2, 1'000, 2'000), tools::DescriptionNaming(3)));
  truncated.resize(truncated.size() - 1);
  const std::string missing = m_folder / "missing.lobeset";
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Write("truncated.lobeset", truncated), "Unexpected file format."},
      {Write("short.lobeset", {0, 0}), "Unexpected file format."},
      {Write("huge.lobeset", {0xFF, 0xFF, 0, 0, 0, 0x80}), "Failed to open document."},
      {missing, missing + " was not found."},
  };
  for (const auto& c : cases) {
    m_reported.clear();
    const Status status = m_doc.OnOpenDocument(c.path);
    EXPECT_EQ(c.message, Message(status));
    EXPECT_EQ(std::vector<std::string>{c.message}, m_reported);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(2, m_session.CurrentInstrumentKind());
    EXPECT_EQ(tools::DescriptionNaming(2), m_doc.m_description);
  }

  // The next good load clears the modified flag again.
  ASSERT_TRUE(m_doc.OnOpenDocument(WriteArchive("next.lobeset", 1, "no name")).ok());
  EXPECT_FALSE(m_doc.IsModified());
}

}  // namespace
}  // namespace lobeset
