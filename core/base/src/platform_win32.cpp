// Windows: wide-character calls on UTF-8 paths, Windows' error codes turned
// into the errno values the POSIX side reports for the same failure.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "base/platform.h"

namespace lobeset::platform {
namespace {

// Matches no errno value, so that it is worded as an unknown error.
constexpr int kOtherError = 1 << 20;

int ErrnoFromWindows(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
    case ERROR_NO_UNICODE_TRANSLATION:
      return EINVAL;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_NETWORK_ACCESS_DENIED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return EBUSY;
    case ERROR_LOCK_VIOLATION:
      return ENOLCK;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return ENOSPC;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
      return ESPIPE;
    case ERROR_CRC:
    case ERROR_NOT_READY:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
      return EIO;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return kOtherError;
  }
}

// Sets errno from the last Windows error and returns `result`.
template <typename T>
T FailWith(T result) {
  errno = ErrnoFromWindows(::GetLastError());
  return result;
}

std::optional<std::wstring> Wide(std::string_view text) {
  if (text.empty()) return std::wstring();
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// A path Windows can take; errno is EINVAL when the bytes are not UTF-8 (as
// POSIX reports a name no file system could hold) and ENOENT when empty.
std::optional<std::wstring> WidePath(std::string_view path) {
  std::optional<std::wstring> wide = Wide(path);
  if (!wide) errno = EINVAL;
  if (wide && wide->empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  return wide;
}

// Every handle lets others read, write, rename and remove the file, as
// POSIX does; only an exclusive open (the clean-up's) is refused while it
// is open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int DescriptorOf(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    ::CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

const int kNewFileFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;

int OpenFile(const char* path, int flags, mode_t) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return -1;
  const int accessMode = flags & (_O_RDONLY | _O_WRONLY | _O_RDWR);
  const DWORD access = accessMode == _O_WRONLY ? GENERIC_WRITE
                       : accessMode == _O_RDWR ? GENERIC_READ | GENERIC_WRITE
                                               : GENERIC_READ;
  DWORD creation = OPEN_EXISTING;
  if ((flags & _O_CREAT) && (flags & _O_EXCL)) {
    creation = CREATE_NEW;
  } else if (flags & _O_CREAT) {
    creation = (flags & _O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
  } else if (flags & _O_TRUNC) {
    creation = TRUNCATE_EXISTING;
  }
  const HANDLE handle =
      ::CreateFileW(wide->c_str(), access, kShareAll, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWith(-1);
  return DescriptorOf(handle, accessMode | _O_BINARY);
}

ssize_t WriteFile(int fd, const void* data, std::size_t size) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  DWORD written = 0;
  const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::WriteFile(handle, data, chunk, &written, nullptr)) return FailWith<ssize_t>(-1);
  return static_cast<ssize_t>(written);
}

int CloseFile(int fd) { return ::_close(fd); }

int RenameOver(const char* from, const char* to) {
  const std::optional<std::wstring> source = WidePath(from);
  const std::optional<std::wstring> target = WidePath(to);
  if (!source || !target) return -1;
  if (!::MoveFileExW(source->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FailWith(-1);
  }
  return 0;
}

int RemoveFile(const char* path) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return -1;
  return ::DeleteFileW(wide->c_str()) ? 0 : FailWith(-1);
}

int DuplicateFile(int fd) { return ::_dup(fd); }

// A new file takes the permissions its folder hands down, which is what a
// replaced file had unless someone changed them by hand.
void TakeOverPermissions(int, const std::string&) {}

int OpenRegularFileForReading(const std::string& path, std::uint64_t& size) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return -1;
  // A folder is refused by CreateFileW itself (access denied); pipes and
  // devices by their type.
  const HANDLE handle =
      ::CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FailWith(-1);
  LARGE_INTEGER length{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &length)) {
    ::CloseHandle(handle);
    errno = EACCES;
    return -1;
  }
  size = static_cast<std::uint64_t>(length.QuadPart);
  return DescriptorOf(handle, _O_RDONLY | _O_BINARY);
}

ssize_t ReadFileAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::ReadFile(handle, data, chunk, &got, &at)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return FailWith<ssize_t>(-1);
  }
  return static_cast<ssize_t>(got);
}

int ListFolder(const std::string& folder, const std::function<void(const char* name)>& entry) {
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '\\';
  pattern += '*';
  const std::optional<std::wstring> wide = folder.empty() ? std::nullopt : WidePath(pattern);
  if (!wide) return folder.empty() ? ENOENT : errno;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(wide->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : ErrnoFromWindows(error);  // a drive's empty root
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") entry(Narrow(name).c_str());
  } while (::FindNextFileW(search, &found));
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : ErrnoFromWindows(error);
}

std::optional<FileIdentity> IdentityOf(const std::string& path, bool followLink) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return std::nullopt;
  // Backup semantics open folders too; no access is asked, only attributes.
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  const HANDLE handle = ::CreateFileW(wide->c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(handle, &information);
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Creating the file opened it: from its first moment it is held by the
// writer's handle, which no clean-up's exclusive open can get past.
TemporaryFileClaim ClaimCreatedFile(int, const std::string&) { return TemporaryFileClaim::Held; }

void RemoveAbandonedFiles(const std::string& folder, const std::function<bool(std::string_view name)>& candidate) {
  std::vector<std::string> names;
  (void)ListFolder(folder, [&](const char* name) {
    if (candidate(name)) names.emplace_back(name);
  });
  const std::string prefix = folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + '\\';
  for (const std::string& name : names) {
    const std::optional<std::wstring> wide = Wide(prefix + name);
    if (!wide) continue;
    // Shared with no one, the open fails while any writer has the file open
    // and, once it succeeds, removes the file as it closes.
    const HANDLE handle = ::CreateFileW(wide->c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
}

std::string HostName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 256] = {};
  DWORD size = sizeof name / sizeof name[0];
  if (!::GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return {};
  return Narrow(std::wstring_view(name, size));
}

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

std::uint64_t PageBytes() {
  SYSTEM_INFO system{};
  ::GetSystemInfo(&system);
  return system.dwPageSize > 0 ? system.dwPageSize : 4096;
}

std::optional<std::uint64_t> PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status) || status.ullTotalPhys == 0) return std::nullopt;
  return status.ullTotalPhys;
}

// A 64-bit process's address space is far larger than any memory.
std::optional<std::uint64_t> AddressSpaceLimitBytes() { return std::nullopt; }

// Windows raises no signal for these: the writes fail (disk full, broken
// pipe) and are reported as such.
void IgnoreWriteSignals() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) ::LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void PrepareStandardStreams() {
  (void)::_setmode(::_fileno(stdout), _O_BINARY);
  (void)::_setmode(::_fileno(stderr), _O_BINARY);
  (void)::SetConsoleOutputCP(CP_UTF8);
}

std::optional<std::u16string> UserRegistryText(std::string_view keyPath, std::string_view valueName) {
  const std::optional<std::wstring> key = Wide(keyPath);
  const std::optional<std::wstring> value = Wide(valueName);
  if (!key || !value) return std::nullopt;
  // The value may change between asking its size and reading it: asked
  // again while it keeps growing.
  for (;;) {
    DWORD bytes = 0;
    LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, key->c_str(), value->c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (status != ERROR_SUCCESS) return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD read = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status =
        ::RegGetValueW(HKEY_CURRENT_USER, key->c_str(), value->c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &read);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    // The count includes the terminating character the call guarantees.
    text.resize(read / sizeof(wchar_t));
    if (!text.empty() && text.back() == L'\0') text.pop_back();
    return std::u16string(text.begin(), text.end());
  }
}

}  // namespace lobeset::platform
