#pragma once
// File-error causes and their texts; %1 in a text stands for the path.

#include <string>
#include <string_view>

namespace lobeset {

enum class FileErrorCause {
  Generic,
  FileNotFound,
  BadPath,
  TooManyOpenFiles,
  AccessDenied,
  InvalidFile,
  RemoveCurrentDir,
  DirectoryFull,
  BadSeek,
  HardIO,
  SharingViolation,
  LockViolation,
  DiskFull,
  EndOfFile,
};

// Maps an errno value to its cause; anything unlisted is Generic.
FileErrorCause CauseFromErrno(int error);

// The text for `cause` with %1 replaced by `path`, quoted when it holds
// unprintable bytes (quoted_name.h).
std::string FileErrorText(FileErrorCause cause, std::string_view path);

}  // namespace lobeset
