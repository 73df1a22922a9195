#pragma once
// The operating system under the core: everything that differs between
// POSIX systems and Windows, in one place. platform_posix.cpp and
// platform_win32.cpp implement it; nothing else in the core calls the
// system itself.
//
// Paths are UTF-8 bytes. POSIX gets them unchanged; Windows gets them as
// UTF-16, so that any name a user can type reaches the file system.
// Files are C runtime descriptors on both systems (on Windows, wrapping a
// handle), and a failed call leaves an errno value, Windows' error codes
// translated, so that one table (file_error.h) words the failures of both.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/temporary_files.h"

namespace lobeset::platform {

// The characters that end a folder's name in a path.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = "/\\";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

// --- Writing a file (the real calls behind atomic_file.h's FileCalls) ---

// POSIX open(2)'s flags and mode. On Windows the file may be renamed or
// removed while open (its handles share deletion) but, while open, is held
// against a clean-up's exclusive open (RemoveAbandonedFiles).
int OpenFile(const char* path, int flags, mode_t mode);
// OpenFile's flags for a new file, opened for writing, failing if the name
// is taken, and not handed to child processes.
extern const int kNewFileFlags;
ssize_t WriteFile(int fd, const void* data, std::size_t size);
int CloseFile(int fd);
// Renames `from` over `to`, replacing it in one step.
int RenameOver(const char* from, const char* to);
int RemoveFile(const char* path);

// A second descriptor of the same open file, which keeps the file's claim
// (see temporary_files.h) until it is closed too; -1 and errno on failure.
int DuplicateFile(int fd);

// Gives the new file `fd` the permission bits of the regular file at
// `target` that it will replace, if there is one.
void TakeOverPermissions(int fd, const std::string& target);

// --- Reading a file ---

// Opens the regular file `path` for reading without blocking (a FIFO or a
// terminal does not hold it up) and tells its size. Anything but a regular
// file fails with EACCES.
int OpenRegularFileForReading(const std::string& path, std::uint64_t& size);
// Reads up to `size` bytes at `offset`: the count read (0 at the end), or
// -1 and errno.
ssize_t ReadFileAt(int fd, void* data, std::size_t size, std::uint64_t offset);

// --- Folders and file identity ---

// Calls `entry` with the name of each entry of `folder` (without "." and
// ".."): 0, or the errno value that ended the listing.
int ListFolder(const std::string& folder, const std::function<void(const char* name)>& entry);

// What tells one file from another whatever the path's spelling: device
// and inode on POSIX, volume serial number and file index on Windows.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The file or folder at `path`; with `followLink` false, a link itself.
std::optional<FileIdentity> IdentityOf(const std::string& path, bool followLink);

// std::filesystem paths from and to UTF-8 (on Windows a narrow path's
// bytes would otherwise be taken in the ANSI code page).
std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8FromPath(const std::filesystem::path& path);

// --- Temporary files' claims (temporary_files.h) ---

// Claims the file just created at `path`, open as `fd` for writing.
TemporaryFileClaim ClaimCreatedFile(int fd, const std::string& path);
// Removes each file of `folder` (not recursive) whose name `candidate`
// accepts and whose claim no writer holds; failures are ignored.
void RemoveAbandonedFiles(const std::string& folder, const std::function<bool(std::string_view name)>& candidate);

std::string HostName();
long ProcessId();

// --- Memory ---

std::uint64_t PageBytes();
std::optional<std::uint64_t> PhysicalMemoryBytes();
// The limit of the process's address space; nothing when unlimited.
std::optional<std::uint64_t> AddressSpaceLimitBytes();

// --- The process ---

// Writes beyond the file-size limit and into a closed pipe become failed
// writes instead of signals that end the process (write_signals.h).
void IgnoreWriteSignals();

// The program's arguments as UTF-8 (Windows hands main them in the ANSI
// code page; the wide command line has them all).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error take bytes unchanged (no "\r\n" for "\n" on
// Windows), and a Windows console shows them as UTF-8.
void PrepareStandardStreams();

#ifdef _WIN32
// --- The registry ---

// The text of the REG_SZ value `valueName` of the key `keyPath` (both
// UTF-8) under HKEY_CURRENT_USER, as stored (UTF-16). Nothing when the key
// or the value is missing, cannot be read, or is of another type.
std::optional<std::u16string> UserRegistryText(std::string_view keyPath, std::string_view valueName);
#endif

}  // namespace lobeset::platform
