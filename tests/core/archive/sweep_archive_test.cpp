// Archive bytes in, points and description out: every count and length-prefix
// form, truncation, and the limits that keep a lying header from allocating.

#include "archive/sweep_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/archive_fixture.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Archive;
using tools::ArchiveContents;
using tools::ArchivePoint;
using tools::CountForm;
using tools::LengthForm;
using tools::TextEncoding;

ArchivePoint PointNumber(std::uint32_t i) {
  ArchivePoint p;
  p.frequency = 1'000'000 + 12'345 * i;
  for (std::size_t k = 0; k < p.payload.size(); ++k) p.payload[k] = static_cast<std::uint8_t>(i * 31 + k);
  p.reserved = 0xDEADBEEF ^ i;  // whatever it holds, readers drop it
  return p;
}

std::vector<ArchivePoint> Points(std::uint32_t count) {
  std::vector<ArchivePoint> points;
  for (std::uint32_t i = 0; i < count; ++i) points.push_back(PointNumber(i));
  return points;
}

void ExpectPoints(const std::vector<ArchivePoint>& expected, const std::vector<CLobeSet>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].frequency, actual[i].m_frequency) << "point " << i;
    EXPECT_EQ(expected[i].payload, actual[i].m_payload) << "point " << i;
  }
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct RoundTripCase {
  const char* name;
  ArchiveContents contents;
  std::string expectedDescription;  // UTF-8
};

std::vector<RoundTripCase> RoundTripCases() {
  const std::string text = "Instrument: QZ-13; Date: 2020-05-27";
  std::vector<RoundTripCase> cases = {
      {"no points", Archive({}, ""), ""},
      {"short count", Archive(Points(3), text), text},
      {"long count", Archive(Points(3), text, CountForm::Long), text},
      {"254 characters, one-byte length", Archive(Points(1), std::string(254, 'n')), std::string(254, 'n')},
      {"255 characters, 16-bit length", Archive(Points(1), std::string(255, 'n')), std::string(255, 'n')},
      {"non-ASCII UTF-16 with a surrogate pair",
       Archive(Points(1), "Z = 50 \xCE\xA9 \xF0\x9F\x93\xA1", CountForm::Shortest, TextEncoding::Utf16),
       "Z = 50 \xCE\xA9 \xF0\x9F\x93\xA1"},
      {"trailing bytes ignored", Archive(Points(2), text), text},
  };
  cases.back().contents.trailing = {0xFF, 0xFF, 0xFF, 0x00, 0x12};
  // Every length form, narrow and UTF-16.
  for (auto encoding : {TextEncoding::Narrow, TextEncoding::Utf16}) {
    for (auto form : {LengthForm::Shortest, LengthForm::Bits16, LengthForm::Bits32, LengthForm::Bits64}) {
      cases.push_back({"length form", Archive(Points(2), text, CountForm::Shortest, encoding, form), text});
    }
  }
  return cases;
}

TEST(SweepArchive, ReadsWhatTheWriterWrote) {
  for (const auto& c : RoundTripCases()) {
    SCOPED_TRACE(::testing::Message() << c.name << ", encoding " << static_cast<int>(c.contents.encoding)
                                      << ", length form " << static_cast<int>(c.contents.lengthForm));
    const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(tools::EncodeArchive(c.contents)));
    ASSERT_TRUE(archive.ok()) << Message(archive.status());
    ExpectPoints(c.contents.points, archive->points);
    EXPECT_EQ(c.expectedDescription, archive->description.value_or("<none>"));
  }
}

TEST(SweepArchive, LongCountRecordsStartAtOffsetSix) {
  const Bytes bytes = tools::EncodeArchive(Archive(Points(3), "d", CountForm::Long));
  ASSERT_EQ((Bytes{0xFF, 0xFF, 3, 0, 0, 0}), Bytes(bytes.begin(), bytes.begin() + 6));
  const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(bytes));
  ASSERT_TRUE(archive.ok()) << Message(archive.status());
  ExpectPoints(Points(3), archive->points);
}

struct BytesCase {
  const char* name;
  Bytes bytes;
  ErrorCode expected;
  std::string description;  // when expected is None
};

std::vector<BytesCase> BytesCases() {
  Bytes afterMarker0xFFFE = {0x00, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF};
  for (int i = 0; i < 0xFFFE; ++i) afterMarker0xFFFE.insert(afterMarker0xFFFE.end(), {'u', 0});

  return {
      {"count 0 without a string", {0, 0}, ErrorCode::UnexpectedFileFormat, ""},
      {"count 0, empty narrow string", {0, 0, 0}, ErrorCode::None, ""},
      {"half a count", {0}, ErrorCode::UnexpectedFileFormat, ""},
      {"long count cut short", {0xFF, 0xFF, 3, 0}, ErrorCode::UnexpectedFileFormat, ""},
      {"narrow 16-bit length", {0, 0, 0xFF, 3, 0, 'a', 'b', 'c'}, ErrorCode::None, "abc"},
      {"empty UTF-16 string", {0, 0, 0xFF, 0xFE, 0xFF, 0}, ErrorCode::None, ""},
      {"UTF-16 one-byte length", {0, 0, 0xFF, 0xFE, 0xFF, 2, 'o', 0, 'k', 0}, ErrorCode::None, "ok"},
      {"0xFFFE after the marker is a length", afterMarker0xFFFE, ErrorCode::None, std::string(0xFFFE, 'u')},
      {"unpaired surrogate", {0, 0, 0xFF, 0xFE, 0xFF, 2, 0x00, 0xD8, 'x', 0}, ErrorCode::None, "\xEF\xBF\xBDx"},
      {"UTF-16 NUL kept", {0, 0, 0xFF, 0xFE, 0xFF, 2, 0, 0, 'x', 0}, ErrorCode::None, std::string("\0x", 2)},
      {"prefix cut after 0xFF", {0, 0, 0xFF}, ErrorCode::UnexpectedFileFormat, ""},
      {"prefix cut after the marker", {0, 0, 0xFF, 0xFE, 0xFF}, ErrorCode::UnexpectedFileFormat, ""},
      {"fewer characters than announced", {0, 0, 5, 'a', 'b'}, ErrorCode::UnexpectedFileFormat, ""},
      {"fewer code units than announced",
       {0, 0, 0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b'},
       ErrorCode::UnexpectedFileFormat,
       ""},
      {"count 2^31", {0xFF, 0xFF, 0, 0, 0, 0x80}, ErrorCode::FailedToOpenDocument, ""},
      {"count 2^32 - 1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ErrorCode::FailedToOpenDocument, ""},
      {"64-bit length 2^31", Concat({{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0x80, 0, 0, 0, 0}}),
       ErrorCode::FailedToOpenDocument, ""},
      {"UTF-16 64-bit length 2^31",
       Concat({{0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0x80, 0, 0, 0, 0}}),
       ErrorCode::FailedToOpenDocument, ""},
      // Lengths no file this size can hold fail before anything is allocated.
      {"2^31 - 1 records in 20 bytes", Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Bytes(14, 0)}),
       ErrorCode::UnexpectedFileFormat, ""},
      {"64-bit length 2^31 - 1 in 20 bytes",
       Concat(
           {{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, {'a', 'b', 'c'}}),
       ErrorCode::UnexpectedFileFormat, ""},
      {"UTF-16 32-bit length 2^32 - 2 in 16 bytes",
       Concat({{0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, {'a', 0, 'b', 0}}),
       ErrorCode::UnexpectedFileFormat, ""},
  };
}

TEST(SweepArchive, ParsesHandMadeBytes) {
  for (const auto& c : BytesCases()) {
    SCOPED_TRACE(c.name);
    const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(c.bytes));
    EXPECT_EQ(c.expected, archive.status().code) << Message(archive.status());
    // A failure has no points and no description to show.
    if (c.expected == ErrorCode::None) {
      ASSERT_TRUE(archive.ok());
      EXPECT_TRUE(archive->points.empty());
      EXPECT_EQ(c.description, archive->description.value_or("<none>"));
    }
  }
}

TEST(SweepArchive, EmptyInputIsASweepWithoutDescription) {
  const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(Bytes{}));
  ASSERT_TRUE(archive.ok()) << Message(archive.status());
  EXPECT_TRUE(archive->points.empty());
  EXPECT_FALSE(archive->description.has_value());
}

TEST(SweepArchive, EveryTruncationIsAnUnexpectedFormat) {
  // Long count, records and a UTF-16 description with a 64-bit length: a cut
  // lands in every kind of field.
  const Bytes whole = tools::EncodeArchive(
      Archive(Points(2), "Instrument: QZ-18;", CountForm::Long, TextEncoding::Utf16, LengthForm::Bits64));
  ASSERT_TRUE(LoadSweepArchive(MemoryByteSource(whole)).ok());
  for (std::size_t size = 1; size < whole.size(); ++size) {
    const Result<SweepArchive> archive = LoadSweepArchive(MemoryByteSource(std::span(whole).first(size)));
    EXPECT_EQ(ErrorCode::UnexpectedFileFormat, archive.status().code) << "cut at " << size;
  }
}

// Claims a size its disk cannot deliver: serves its bytes, then fails the
// way a disk does.
class FailingSource final : public ByteSource {
 public:
  explicit FailingSource(Bytes bytes) : m_bytes(std::move(bytes)) {}
  std::uint64_t Size() const override { return 1'000'000; }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset) {
      return Status::FromFileError(FileErrorCause::HardIO, "/d/a.lobeset");
    }
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return Status::Ok();
  }

 private:
  Bytes m_bytes;
};

TEST(SweepArchive, ReadErrorIsReportedAsItsFileError) {
  Bytes bytes = tools::EncodeArchive(Archive(Points(3), "x"));
  bytes.resize(2 + 56 + 10);  // the disk fails inside the second record
  FailingSource source(bytes);
  const Result<SweepArchive> archive = LoadSweepArchive(source);
  ASSERT_FALSE(archive.ok());
  EXPECT_EQ("A hardware I/O error was reported while accessing /d/a.lobeset.", Message(archive.status()));
}

// Serves its bytes, except that reading the byte at `hole` fails the way a
// disk does.
class HoleSource final : public ByteSource {
 public:
  HoleSource(Bytes bytes, std::uint64_t hole) : m_bytes(std::move(bytes)), m_hole(hole) {}
  std::uint64_t Size() const override { return m_bytes.size(); }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset)
      return Status::Failure(ErrorCode::UnexpectedFileFormat);
    if (offset <= m_hole && m_hole < offset + out.size())
      return Status::FromFileError(FileErrorCause::HardIO, "/d/a.lobeset");
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return Status::Ok();
  }

 private:
  Bytes m_bytes;
  std::uint64_t m_hole;
};

// What a visitor was handed: the count and description, then the points.
class RecordingVisitor final : public SweepArchiveVisitor {
 public:
  Status Start(std::uint64_t count, const std::optional<std::string>& description) override {
    EXPECT_FALSE(started) << "started twice";
    started = true;
    this->count = count;
    this->description = description;
    return Status::Ok();
  }
  void Points(std::span<const CLobeSet> run) override {
    EXPECT_TRUE(started) << "points before the start";
    EXPECT_FALSE(run.empty());
    points.insert(points.end(), run.begin(), run.end());
    ++runs;
  }
  bool started = false;
  std::uint64_t count = 0;
  std::optional<std::string> description;
  std::vector<CLobeSet> points;
  int runs = 0;
};

TEST(SweepArchive, AVisitorGetsTheDescriptionFirstAndThenEveryPointInOrder) {
  const Bytes bytes = tools::EncodeArchive(Archive(Points(2500), "Instrument: QZ-18;"));
  const Result<SweepArchive> whole = LoadSweepArchive(MemoryByteSource(bytes));
  ASSERT_TRUE(whole.ok());
  RecordingVisitor visitor;
  const Status visited = VisitSweepArchive(MemoryByteSource(bytes), 64, visitor);
  ASSERT_TRUE(visited.ok()) << Message(visited);
  EXPECT_EQ(visitor.count, 2500u);
  EXPECT_EQ(visitor.description, whole->description);
  EXPECT_GT(visitor.runs, 1) << "a long sweep comes in runs";
  ASSERT_EQ(visitor.points.size(), whole->points.size());
  for (std::size_t i = 0; i < whole->points.size(); ++i) {
    EXPECT_EQ(visitor.points[i].m_frequency, whole->points[i].m_frequency) << i;
    EXPECT_EQ(visitor.points[i].m_payload, whole->points[i].m_payload) << i;
  }

  RecordingVisitor empty;
  EXPECT_TRUE(VisitSweepArchive(MemoryByteSource(Bytes{}), 64, empty).ok());
  EXPECT_TRUE(empty.started && empty.points.empty() && !empty.description);
}

TEST(SweepArchive, AVisitorMeetsTheFailuresOfAWholeLoadInTheSameOrder) {
  const Bytes whole = tools::EncodeArchive(
      Archive(Points(2), "Instrument: QZ-18;", CountForm::Long, TextEncoding::Utf16, LengthForm::Bits64));
  for (std::size_t size = 1; size < whole.size(); ++size) {
    RecordingVisitor visitor;
    const Status visited = VisitSweepArchive(MemoryByteSource(std::span(whole).first(size)), 64, visitor);
    EXPECT_EQ(ErrorCode::UnexpectedFileFormat, visited.code) << "cut at " << size;
    EXPECT_FALSE(visitor.started) << "cut at " << size;
  }

  // The disk fails inside the second record, and the description behind the
  // records claims more text than the file holds: a whole load meets the
  // records' failure first, and so does the visitor, which reads the
  // description before the records.
  Bytes bytes = tools::EncodeArchive(Archive(Points(3), "x"));
  bytes[2 + 3 * 56] = 0xFE;
  const HoleSource source(bytes, 2 + 56 + 10);
  ASSERT_EQ(ErrorCode::UnexpectedFileFormat, LoadSweepArchive(MemoryByteSource(std::span(bytes))).status().code);
  const std::string expected = "A hardware I/O error was reported while accessing /d/a.lobeset.";
  ASSERT_EQ(expected, Message(LoadSweepArchive(source).status()));
  RecordingVisitor visitor;
  EXPECT_EQ(expected, Message(VisitSweepArchive(source, 64, visitor)));
  EXPECT_FALSE(visitor.started);
}

}  // namespace
}  // namespace lobeset
