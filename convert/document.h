#pragma once
// The one document: the points and description of the archive loaded last.

#include <functional>
#include <string>
#include <vector>

#include "impedance/point_record.h"
#include "status.h"

namespace lobeset {

// Receives the user-facing text of a failed load (the desktop app shows it in
// a warning box, the command line prints it, tests capture it).
using FailureReporter = std::function<void(const std::string& message)>;

class CconvertLobesetDoc {
 public:
  explicit CconvertLobesetDoc(FailureReporter reporter = {});

  // Loads the archive at `path`, replacing the points (and the description,
  // unless the file is empty), and sets the process-wide current instrument
  // kind when the description names one. A failure is reported through the
  // reporter before this returns.
  Status OnOpenDocument(const std::string& path);

  // Set while a load runs and left set by a failed one.
  bool IsModified() const { return m_modified; }

  std::vector<CLobeSet> m_points;
  std::string m_description;

 private:
  FailureReporter m_reporter;
  bool m_modified = false;
};

}  // namespace lobeset
