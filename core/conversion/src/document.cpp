#include "conversion/document.h"

#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "touchstone/touchstone.h"

namespace lobeset {

CconvertLobesetDoc::CconvertLobesetDoc(ConversionSession& session, FailureReporter reporter)
    : m_session(session), m_reporter(std::move(reporter)) {}

Status CconvertLobesetDoc::OnOpenDocument(const std::string& path) {
  m_points = {};  // releases the storage of the previous sweep
  m_modified = true;

  Result<SweepArchive> archive = ReadSweepArchive(path);
  if (!archive.ok()) {
    if (m_reporter) m_reporter(Message(archive.status()));
    return std::move(archive).status();
  }

  m_points = std::move(archive->points);
  // An empty file has no description: the previous text and kind stay.
  if (archive->description) {
    m_description = std::move(*archive->description);
    if (const auto kind = DetectInstrumentKind(m_description)) m_session.SetCurrentInstrumentKind(*kind);
  }
  m_modified = false;
  return Status::Ok();
}

Status WriteTouchstone(const CconvertLobesetDoc* doc, const std::string& path) {
  if (doc == nullptr) return Status::Failure(ErrorCode::NoDocument);
  const ConversionSession& session = doc->Session();
  return WriteTouchstone(doc->m_points, session.CurrentInstrumentKind(), session.Calibration(), path);
}

}  // namespace lobeset
