#pragma once
// A batch of archives converted in a child process by either front end: the
// lobeset2s1p program, or the desktop form's path (the document and
// RunBatch). Both print one "<name>: <message>" line per failure (the
// program with its name in front), and the overwrite notice of
// batch_outputs.h.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "tests/support/scratch_folder.h"

namespace lobeset::testing {

enum class FrontEnd { Program, Document };

std::string FrontEndName(FrontEnd frontEnd);

// A scratch folder that other users can enter, with in/ and out/ inside.
class BatchFolders {
 public:
  BatchFolders();
  const std::string& in() const { return m_in; }
  const std::string& out() const { return m_out; }
  std::string operator/(const std::string& name) const { return m_scratch / name; }

 private:
  ScratchFolder m_scratch;
  std::string m_in;
  std::string m_out;
};

// Writes an archive of `points` points for `kind` as in/<name>.
void WriteSweepArchive(const BatchFolders& folders, const std::string& name, int kind, unsigned points);

// An archive of `records` zero records naming `kind`, written as the count,
// a hole and the description: gigabytes of archive in almost no disk space.
void WriteSparseArchive(const std::string& path, std::uint32_t records, int kind);

// Starts converting in/<name> for each name into `outputFolder`; `setup`
// runs in the child first.
std::unique_ptr<Child> StartBatch(
    FrontEnd frontEnd, const BatchFolders& folders, const std::vector<std::string>& names,
    const std::string& outputFolder, const std::function<void()>& setup = [] {});

// The name a front end reports an archive in/<name> by.
std::string ShownName(FrontEnd frontEnd, const BatchFolders& folders, const std::string& name);

// The line a front end prints for a failed archive.
std::string FailureLine(FrontEnd frontEnd, const BatchFolders& folders, const std::string& name,
                        const std::string& message);

// Converts the names with no fault into `folder` (created) and returns the
// contents of each output file, keyed by output file name.
std::map<std::string, std::string> ReferenceOutputs(const BatchFolders& folders, const std::vector<std::string>& names,
                                                    const std::string& folder);

// File name -> contents of every entry of `folder`.
std::map<std::string, std::string> FolderContents(const std::string& folder);

std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace lobeset::testing
