#include "batch.h"

#include <filesystem>

#include "touchstone.h"

namespace lobeset {

std::string FolderPrefix(std::string_view folderText) {
  std::string prefix(folderText);
  prefix += static_cast<char>(std::filesystem::path::preferred_separator);
  return prefix;
}

std::string OutputFileName(std::string_view entryName) {
  const std::size_t dot = entryName.rfind('.');
  std::string name(dot == std::string_view::npos ? std::string_view{} : entryName.substr(0, dot));
  name += ".s1p";
  return name;
}

std::vector<BatchJob> PlanFolderBatch(std::string_view inputFolderText, std::string_view outputFolderText,
                                      const std::vector<std::string>& selectedNames) {
  const std::string inputPrefix = FolderPrefix(inputFolderText);
  const std::string outputPrefix = FolderPrefix(outputFolderText);
  std::vector<BatchJob> jobs;
  jobs.reserve(selectedNames.size());
  for (const std::string& name : selectedNames) {
    jobs.push_back({name, inputPrefix + name, outputPrefix + OutputFileName(name)});
  }
  return jobs;
}

BatchResult RunBatch(const std::vector<BatchJob>& jobs, CconvertLobesetDoc& doc, BatchObserver& observer) {
  BatchResult result;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const BatchJob& job = jobs[i];
    const Status loaded = doc.OnOpenDocument(job.inputPath);
    if (!loaded.ok()) {
      result.failedNames.push_back(job.name);
      observer.OnFailure(i, job, FailureStage::Load, Message(loaded));
    } else if (const Status written = WriteTouchstone(&doc, job.outputPath); !written.ok()) {
      result.failedNames.push_back(job.name);
      observer.OnFailure(i, job, FailureStage::Write, Message(written));
    } else {
      result.convertedIndices.push_back(i);
    }
    observer.OnProgress(i + 1, jobs.size());
  }
  result.resultText = result.ok() ? kBatchSucceededText : kBatchFailedText;
  return result;
}

}  // namespace lobeset
