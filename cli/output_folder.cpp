#include "output_folder.h"

#include <filesystem>
#include <system_error>

#include "base/file_error.h"

namespace lobeset::cli {

std::string PrepareOutputFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  std::error_code statusError;
  if (fs::is_directory(folder, statusError)) return "";
  if (!error) error = statusError;
  if (!error || error == std::errc::file_exists || error == std::errc::not_a_directory) {
    return "cannot create the output folder: a file of that name is in the way";
  }
  // A folder on the way that may not be searched, a loop of links, a name
  // too long: the causes of file errors, worded as for any other file.
  const bool isErrno = error.category() == std::generic_category() || error.category() == std::system_category();
  return "cannot create the output folder: " +
         FileErrorText(isErrno ? CauseFromErrno(error.value()) : FileErrorCause::Generic, folder);
}

}  // namespace lobeset::cli
