#pragma once
// The names of the temporary files a Touchstone file is written under before
// it is renamed over its target, and the removal of those that a killed run
// left behind.
//
// A name is ".s1p-partial-<host>-<pid>-<random>": hidden, never containing
// ".lobeset" (so no listing takes it for an archive), and telling which
// machine and process wrote it.
//
// Whether its writer is still at work is told by a lock, not by the name: a
// process id says nothing about a process in another PID namespace (a
// container) or on another machine of the same name sharing the folder. The
// writer holds an exclusive lock of its open file description on the file
// from just after creating it until it has renamed or removed it; the kernel
// (or the file server) drops the lock when the writer dies, however it dies.
// A clean-up removes a file only while it holds that lock itself.

#include <string>
#include <string_view>

namespace lobeset {

// A fresh temporary name (without folder) for this process; unique per call.
std::string NewTemporaryFileName();

// Whether `name` (without folder) is one of our temporary names.
bool IsTemporaryFileName(std::string_view name);

// What a writer's claim on the temporary file it has just created came to.
enum class TemporaryFileClaim {
  Held,        // locked while still under its name: no clean-up removes it now
  Unlockable,  // the file system takes no locks: no clean-up can remove it either
  Lost,        // a clean-up got to it first and removes it: use another name
};

// Locks the file open as `fd` (for writing), just created at `path`. The
// lock belongs to the open file description: descriptors duplicated from
// `fd` hold it too, until the last of them is closed.
TemporaryFileClaim ClaimTemporaryFile(int fd, const std::string& path);

// Removes the temporary files in `folder` (not recursive) named by this
// machine whose lock it can take: their writers have ended. Files being
// written, files of other machines and every other name are left alone;
// failures are ignored, as nothing depends on the removal.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

}  // namespace lobeset
