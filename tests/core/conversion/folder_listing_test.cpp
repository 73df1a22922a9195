// Which folder entries are archives, and the order both front ends use.

#include "conversion/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

TEST(FolderListingTest, ListsEntriesContainingTheMarkerCaseSensitively) {
  testing::ScratchFolder folder;
  std::vector<std::string> names = {"a.lobeset", "B.LOBESET", "c.lobeset.bak", "d.txt", "lobeset"};
#ifndef _WIN32
  names.push_back("\xff\xfe.lobeset");  // a name that is not UTF-8: POSIX names are bytes, Windows' are not
#endif
  for (const std::string& name : names) ASSERT_TRUE(tools::WriteFile(folder / name, {}));
  std::filesystem::create_directory(folder / "x.lobeset");
  std::filesystem::create_directory(folder / "sub");
  ASSERT_TRUE(tools::WriteFile(folder / "sub/inner.lobeset", {}));

  std::vector<std::string> listed = ListArchiveNames(folder / "");
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = {"a.lobeset", "c.lobeset.bak", "x.lobeset"};
#ifndef _WIN32
  expected.push_back("\xff\xfe.lobeset");
#endif
  EXPECT_EQ(listed, expected);
}

TEST(FolderListingTest, AFolderThatCannotBeReadGivesNothing) {
  testing::ScratchFolder folder;
  EXPECT_TRUE(ListArchiveNames(folder / "missing").empty());
  ASSERT_TRUE(tools::WriteFile(folder / "file.lobeset", {}));
  EXPECT_TRUE(ListArchiveNames(folder / "file.lobeset").empty());
}

TEST(ArchiveNameOrderTest, CaseInsensitiveWithTiesBrokenByTheBytes) {
  std::vector<std::string> names = {"b.lobeset", "B.lobeset",    "a2.lobeset", "A10.lobeset", "_x.lobeset",
                                    "a.lobeset", "\xe4.lobeset", "ab.lobeset", "Ab.lobeset"};
  std::sort(names.begin(), names.end(), ArchiveNameLess);
  // Letters fold to lower case, as strcasecmp does: '_' (0x5F) sorts before
  // them. Bytes above 0x7F are not folded and come last.
  EXPECT_EQ(names, (std::vector<std::string>{"_x.lobeset", "a.lobeset", "A10.lobeset", "a2.lobeset", "Ab.lobeset",
                                             "ab.lobeset", "B.lobeset", "b.lobeset", "\xe4.lobeset"}));
  EXPECT_FALSE(ArchiveNameLess("a", "a"));
  EXPECT_TRUE(ArchiveNameLess("a", "ab"));
  EXPECT_FALSE(ArchiveNameLess("AB", "Ab") && ArchiveNameLess("Ab", "AB"));
}

}  // namespace
}  // namespace lobeset
