#pragma once
// The one document: the points and description of the archive loaded last.

#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "conversion/session.h"
#include "impedance/point_record.h"

namespace lobeset {

// Receives the user-facing text of a failed load (the desktop app shows it in
// a warning box, tests capture it).
using FailureReporter = std::function<void(const std::string& message)>;

class CconvertLobesetDoc {
 public:
  // `session` is where a load sets the current instrument kind; it must
  // outlive the document.
  explicit CconvertLobesetDoc(ConversionSession& session, FailureReporter reporter = {});

  // Loads the archive at `path`, replacing the points (and the description,
  // unless the file is empty), and sets the session's current instrument
  // kind when the description names one. A failure is reported through the
  // reporter before this returns.
  Status OnOpenDocument(const std::string& path);

  // Set while a load runs and left set by a failed one.
  bool IsModified() const { return m_modified; }

  ConversionSession& Session() const { return m_session; }

  std::vector<CLobeSet> m_points;
  std::string m_description;

 private:
  ConversionSession& m_session;
  FailureReporter m_reporter;
  bool m_modified = false;
};

// Writes the Touchstone file of the document's points with its session's
// current instrument kind and calibration values. Fails with NoDocument when
// doc is null; an existing file is only ever replaced by a complete one.
Status WriteTouchstone(const CconvertLobesetDoc* doc, const std::string& path);

}  // namespace lobeset
