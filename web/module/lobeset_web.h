#pragma once
// The boundary between the WebAssembly module and JavaScript (the page's
// worker and the node tests, through src/lobeset_core.js). Everything that
// decides a result is the core's code; this layer only moves values across.
//
// Values cross as JavaScript values: strings, numbers, plain objects and
// arrays, typed arrays copied out of the module's memory (embind, bound in
// lobeset_web.cpp). Nothing a call returns points into the module, so
// nothing is freed by the caller and nothing is valid "until the next call".
//
// The three calls that read an archive from the page wait for the page's
// asynchronous reads (page_streams.h) and so cannot be embind functions:
// they are the C functions below, called with ccall {async: true}. Each
// keeps its result in the module's session (page_session.h) for the embind
// function that takes it: takeConversion, takeSweep, batchEntry.

extern "C" {

// Converts the archive of `size` bytes the page is reading
// (Module.lobesetReadArchive) into a Touchstone file handed to the page as
// it is written (Module.lobesetTakeOutput). `displayPath` names the archive
// in the texts of file errors, `archiveName` in the file's metadata,
// `outputName` the Touchstone file in failure texts. When the result is not
// ok, what the page was handed is not a file. Returns 1 when converted.
int lobeset_convert(double size, const char* displayPath, const char* archiveName, const char* outputName);

// Converts entry `job` of the batch begun with beginBatch, from the archive
// of `size` bytes the page is reading. Entries are converted in list order,
// each once. Returns 1 when converted, 0 when it failed.
int lobeset_batch_convert(int job, double size);

// Opens the archive of `size` bytes the page is reading for its preview.
// Returns 1 when it was read.
int lobeset_open(double size, const char* displayPath);

}  // extern "C"
