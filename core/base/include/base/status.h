#pragma once
// Outcome of reading an archive or writing a Touchstone file: one code per
// failure cause, and one function that words it for the user.

#include <cstdint>
#include <string>

#include "base/file_error.h"

namespace lobeset {

enum class ErrorCode {
  None,
  UnexpectedFileFormat,  // the file ends before a field is complete
  FailedToOpenDocument,  // a count or length the reader refuses
  FileError,             // the operating system refused; see cause
  NoDocument,            // nothing loaded to write
  OutputIsInput,         // the Touchstone file would replace the archive at path
  Interrupted,           // a stop was requested (stop_request.h); nothing is wrong with the files
  // A distance view (time_domain/distance_response.h) refuses the sweep:
  TooFewPointsForDistance,  // fewer than two points
  PointWithoutReflection,   // a point whose S11 is undefined
  UnevenFrequencySteps,     // the transform needs one frequency step throughout
  BadText,                  // a text file the reader refuses; detail says why, line where
};

struct [[nodiscard]] Status {
  ErrorCode code = ErrorCode::None;
  FileErrorCause cause = FileErrorCause::Generic;  // for FileError
  std::string path;                                // as given by the caller; for FileError and OutputIsInput
  std::uint64_t line = 0;                          // for BadText: 1 for the first line, 0 for the whole file
  std::string detail;                              // for BadText: the reader's words, a whole sentence

  bool ok() const { return code == ErrorCode::None; }
  static Status Ok() { return {}; }
  static Status Failure(ErrorCode code) { return {code, FileErrorCause::Generic, {}, 0, {}}; }
  static Status FromFileError(FileErrorCause cause, std::string path) {
    return {ErrorCode::FileError, cause, std::move(path), 0, {}};
  }
  static Status OutputIsInput(std::string archivePath) {
    return {ErrorCode::OutputIsInput, FileErrorCause::Generic, std::move(archivePath), 0, {}};
  }
  static Status BadText(std::uint64_t line, std::string detail) {
    return {ErrorCode::BadText, FileErrorCause::Generic, {}, line, std::move(detail)};
  }
};

// The exact text shown to the user, e.g. "Unexpected file format." or
// "Access to /out/x.s1p was denied." or "Line 12: expected 3 numbers, found
// 2."; a path in it is quoted when it holds
// unprintable bytes (quoted_name.h).
std::string Message(const Status& status);

}  // namespace lobeset
