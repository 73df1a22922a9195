#pragma once
// Which entries of a folder are sweep archives, and the order in which both
// front ends show and process them.

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace lobeset {

// Whether an entry of a folder is listed as an archive: its name contains
// ".lobeset" (a file or a subfolder alike; a subfolder then fails to
// convert, which tells the user about it).
bool IsArchiveName(std::string_view name);

// The bare names of the folder's entries (files and subfolders alike, not
// recursive) that IsArchiveName, compared case-sensitively as raw
// bytes, in the order the operating system enumerates them. A folder that
// cannot be read gives no names.
std::vector<std::string> ListArchiveNames(const std::string& folder);

// The same, with the cause when the folder cannot be read to its end (the
// names are then those read before): for callers that report it.
struct ArchiveListing {
  Status status;
  std::vector<std::string> names;
};
[[nodiscard]] ArchiveListing ListArchivesOf(const std::string& folder);

// The one order of archive names: case-insensitive (ASCII letters folded to
// lower case, as strcasecmp does), ties broken by the raw bytes, so
// "_x.lobeset" < "a.lobeset" < "B.lobeset" < "b.lobeset".
bool ArchiveNameLess(std::string_view a, std::string_view b);

}  // namespace lobeset
