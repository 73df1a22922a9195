#include "conversion/folder_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/ascii_case.h"

namespace lobeset {

std::vector<std::string> ListArchiveNames(const std::string& folder) { return ListArchivesOf(folder).names; }

ArchiveListing ListArchivesOf(const std::string& folder) {
  ArchiveListing listing;
  // readdir rather than std::filesystem: names stay raw bytes, and an
  // unreadable folder or entry ends the listing without an exception.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    listing.status = Status::FromFileError(CauseFromErrno(errno), folder);
    return listing;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) break;
    if (IsArchiveName(entry->d_name)) listing.names.emplace_back(entry->d_name);
  }
  if (errno != 0) listing.status = Status::FromFileError(CauseFromErrno(errno), folder);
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
