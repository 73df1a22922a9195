#include "document.h"

#include "impedance/instrument_kind.h"
#include "instrument_detection.h"
#include "sweep_archive.h"

namespace lobeset {

CconvertLobesetDoc::CconvertLobesetDoc(FailureReporter reporter) : m_reporter(std::move(reporter)) {}

Status CconvertLobesetDoc::OnOpenDocument(const std::string& path) {
  m_points = {};  // releases the storage of the previous sweep
  m_modified = true;

  SweepArchive archive = ReadSweepArchive(path);
  if (!archive.status.ok()) {
    if (m_reporter) m_reporter(Message(archive.status));
    return std::move(archive.status);
  }

  m_points = std::move(archive.points);
  // An empty file has no description: the previous text and kind stay.
  if (archive.description) {
    m_description = std::move(*archive.description);
    if (const auto kind = DetectInstrumentKind(m_description)) SetCurrentInstrumentKind(*kind);
  }
  m_modified = false;
  return Status::Ok();
}

}  // namespace lobeset
