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
    case ErrorCode::TooFewPointsForDistance:
      return "This sweep has too few points for a distance view; it needs two or more.";
    case ErrorCode::PointWithoutReflection:
      return "A point of this sweep has no reflection coefficient; a distance view needs one at every point.";
    case ErrorCode::UnevenFrequencySteps:
      return "The frequency steps of this sweep are uneven; a distance view needs even steps.";
  }
  return {};
}

}  // namespace lobeset
