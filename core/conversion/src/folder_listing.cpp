#include "conversion/folder_listing.h"

#include <algorithm>
#include "base/ascii_case.h"
#include "base/platform.h"

namespace lobeset {

std::vector<std::string> ListArchiveNames(const std::string& folder) { return ListArchivesOf(folder).names; }

ArchiveListing ListArchivesOf(const std::string& folder) {
  ArchiveListing listing;
  const int error = platform::ListFolder(folder, [&](const char* name) {
    if (IsArchiveName(name)) listing.names.emplace_back(name);
  });
  if (error != 0) listing.status = Status::FromFileError(CauseFromErrno(error), folder);
  return listing;
}

bool IsArchiveName(std::string_view name) { return name.find(".lobeset") != std::string_view::npos; }

bool ArchiveNameLess(std::string_view a, std::string_view b) {
  const auto foldedLess = [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), foldedLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), foldedLess)) return false;
  const auto rawLess = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), rawLess);
}

}  // namespace lobeset
