#include "conversion/batch.h"

#include <filesystem>

namespace lobeset {

std::string FolderPrefix(std::string_view folderText) {
  std::string prefix(folderText);
  prefix += static_cast<char>(std::filesystem::path::preferred_separator);
  return prefix;
}

std::string OutputFileName(std::string_view entryName) { return OutputFileName(entryName, ".s1p"); }

std::string OutputFileName(std::string_view entryName, std::string_view extension) {
  const std::size_t dot = entryName.rfind('.');
  std::string name(dot == std::string_view::npos ? std::string_view{} : entryName.substr(0, dot));
  name += extension;
  return name;
}

std::vector<BatchJob> PlanFolderBatch(std::string_view inputFolderText, std::string_view outputFolderText,
                                      const std::vector<std::string>& selectedNames, std::string_view extension) {
  const std::string inputPrefix = FolderPrefix(inputFolderText);
  const std::string outputPrefix = FolderPrefix(outputFolderText);
  std::vector<BatchJob> jobs;
  jobs.reserve(selectedNames.size());
  for (const std::string& name : selectedNames) {
    jobs.push_back({name, inputPrefix + name, outputPrefix + OutputFileName(name, extension)});
  }
  return jobs;
}

}  // namespace lobeset
