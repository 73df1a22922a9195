#include "output_folder.h"

#include <filesystem>
#include <system_error>

namespace lobeset::cli {

std::string PrepareOutputFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  if (fs::is_directory(folder)) return "";
  if (!error || error == std::errc::file_exists || error == std::errc::not_a_directory) {
    return "cannot create the output folder: a file of that name is in the way";
  }
  return "cannot create the output folder: " + error.message();
}

}  // namespace lobeset::cli
