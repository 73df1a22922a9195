#include "document.h"

namespace lobeset {

CconvertLobesetDoc::CconvertLobesetDoc(FailureReporter reporter) : m_reporter(std::move(reporter)) {}

// UNFINISHED
Status CconvertLobesetDoc::OnOpenDocument(const std::string&) { return Status::Failure(ErrorCode::FailedToOpenDocument); }

}  // namespace lobeset
