#pragma once
// A write beyond the file-size limit (ulimit -f) and a write into a closed
// pipe (standard error piped into "head -1") raise SIGXFSZ and SIGPIPE,
// whose default is to kill the process: the batch would stop halfway and
// leave its temporary file. Ignored, they become failed writes (EFBIG,
// EPIPE), which the writer reports and the batch survives.

namespace lobeset {

// Called once at the start of each program, before anything is written.
void IgnoreWriteSignals();

}  // namespace lobeset
