#include "base/status.h"

#include "base/quoted_name.h"

namespace lobeset {

std::string Message(const Status& status) {
  switch (status.code) {
    case ErrorCode::None:
      return {};
    case ErrorCode::UnexpectedFileFormat:
      return "Unexpected file format.";
    case ErrorCode::FailedToOpenDocument:
      return "Failed to open document.";
    case ErrorCode::FileError:
      return FileErrorText(status.cause, status.path);
    case ErrorCode::NoDocument:
      return "There is no document to write.";
    case ErrorCode::OutputIsInput:
      return QuoteIfUnprintable(status.path) + " would be overwritten by its own Touchstone file.";
    case ErrorCode::Interrupted:
      return "Interrupted.";
    case ErrorCode::BadText:
      return status.line == 0 ? status.detail : "Line " + std::to_string(status.line) + ": " + status.detail;
  }
  return {};
}

}  // namespace lobeset
