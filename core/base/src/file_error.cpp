#include "base/file_error.h"

#include <cerrno>

#include "base/quoted_name.h"

namespace lobeset {

FileErrorCause CauseFromErrno(int error) {
  // The operating system's errors, grouped by what the user can do about them.
  switch (error) {
    case ENOENT:  // no such file, or a folder on the way is missing
      return FileErrorCause::FileNotFound;
    case ENOTDIR:       // a component of the path is not a folder
    case ENAMETOOLONG:  // the name or the path is too long
    case ELOOP:         // too many symbolic links on the way
    case EINVAL:
      return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
      return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:   // read-only file system
    case EISDIR:  // a folder where a file was expected
    case ENXIO:   // a socket, or a device that is not there: not a file to read
    case ENODEV:
    case ETXTBSY:
      return FileErrorCause::AccessDenied;
    case EBADF:
      return FileErrorCause::InvalidFile;
    case EBUSY:
      return FileErrorCause::SharingViolation;
    case EMLINK:
      return FileErrorCause::DirectoryFull;
    case ESPIPE:
      return FileErrorCause::BadSeek;
    case EIO:
      return FileErrorCause::HardIO;
    case ENOLCK:
    case EDEADLK:
      return FileErrorCause::LockViolation;
    case ENOSPC:
#ifdef EDQUOT  // Windows' C library has no quotas
    case EDQUOT:
#endif
    case EFBIG:  // the file-size limit is reached
      return FileErrorCause::DiskFull;
    default:
      return FileErrorCause::Generic;
  }
}

std::string FileErrorText(FileErrorCause cause, std::string_view path) {
  std::string_view pattern;
  switch (cause) {
    case FileErrorCause::Generic:
      pattern = "An unknown error occurred while accessing %1.";
      break;
    case FileErrorCause::FileNotFound:
      pattern = "%1 was not found.";
      break;
    case FileErrorCause::BadPath:
      pattern = "%1 contains an invalid path.";
      break;
    case FileErrorCause::TooManyOpenFiles:
      pattern = "%1 could not be opened because there are too many open files.";
      break;
    case FileErrorCause::AccessDenied:
      pattern = "Access to %1 was denied.";
      break;
    case FileErrorCause::InvalidFile:
      pattern = "An invalid file handle was associated with %1.";
      break;
    case FileErrorCause::RemoveCurrentDir:
      pattern = "%1 could not be removed because it is the current directory.";
      break;
    case FileErrorCause::DirectoryFull:
      pattern = "%1 could not be created because the directory is full.";
      break;
    case FileErrorCause::BadSeek:
      pattern = "Seek failed on %1";
      break;
    case FileErrorCause::HardIO:
      pattern = "A hardware I/O error was reported while accessing %1.";
      break;
    case FileErrorCause::SharingViolation:
      pattern = "A sharing violation occurred while accessing %1.";
      break;
    case FileErrorCause::LockViolation:
      pattern = "A locking violation occurred while accessing %1.";
      break;
    case FileErrorCause::DiskFull:
      pattern = "Disk full while accessing %1.";
      break;
    case FileErrorCause::EndOfFile:
      pattern = "An attempt was made to access %1 past its end.";
      break;
  }
  std::string text;
  const auto at = pattern.find("%1");
  text.append(pattern.substr(0, at));
  text.append(QuoteIfUnprintable(path));
  text.append(pattern.substr(at + 2));
  return text;
}

}  // namespace lobeset
