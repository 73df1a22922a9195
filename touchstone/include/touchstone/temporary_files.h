#pragma once
// The names of the temporary files a Touchstone file is written under before
// it is renamed over its target, and the removal of those that a killed run
// left behind.
//
// A name is ".s1p-partial-<host>-<pid>-<random>": hidden, never containing
// ".lobeset" (so no listing takes it for an archive), and telling which
// machine and process wrote it.

#include <string>
#include <string_view>

namespace lobeset {

// A fresh temporary name (without folder) for this process; unique per call.
std::string NewTemporaryFileName();

// Whether `name` (without folder) is one of our temporary names.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files in `folder` (not recursive) that this machine
// wrote from a process that is no longer alive. Files of live processes,
// of other machines and every other name are left alone; failures are
// ignored, as nothing depends on the removal.
void RemoveAbandonedTemporaryFiles(const std::string& folder);

}  // namespace lobeset
