#pragma once
// The C interface of the WebAssembly module: what the browser page (and the
// node tests) call. Everything that decides a result is the core's code; this
// layer only moves bytes and numbers across the JavaScript boundary.
//
// A session owns what the desktop app keeps for the length of a run: the
// current analyzer kind (QZ-11 at start, set by each converted archive that
// names one, carried over to the next that names none) and the calibration
// values. Results are objects the caller frees; their pointers stay valid
// until then.

#include <cstddef>
#include <cstdint>

extern "C" {

struct LobesetSession;
struct LobesetConversion;
struct LobesetSweep;
struct LobesetBatch;

LobesetSession* lobeset_session_new(void);
void lobeset_session_free(LobesetSession* session);

// The kind an archive that names none is converted with: the chosen model,
// else the current kind.
int lobeset_session_kind(const LobesetSession* session);
// Chooses the model for archives that name none (a kind), or none (-1): the
// current kind, carried over, as at start.
void lobeset_session_set_analyzer(LobesetSession* session, int kind);
// The number of kinds, and the kind with a display name (case ignored), -1
// for none.
int lobeset_kind_count(void);
int lobeset_kind_with_name(const char* name);

// The calibration records in the order the desktop reads its profile: their
// number, the key of one ("CconQZ11"; valid until the next call that returns
// a text), whether it holds an integer.
int lobeset_calibration_count(void);
const char* lobeset_calibration_key(int index);
int lobeset_calibration_is_integer(int index);

// Gives a record the text stored under its key, read as the desktop reads
// its profile: a double's text by its longest numeric prefix ("12abc" is 12,
// "abc" 0); an integer's only when it is exactly a 32-bit integer, else the
// default. A null text means the key is missing: the default. Returns 0 for
// an unknown key, 1 otherwise.
int lobeset_session_set_calibration(LobesetSession* session, const char* key, const char* text);
// The warning the desktop gives when the record's value cannot make a valid
// Touchstone file ("Rswr = -50 cannot make a valid Touchstone file."),
// naming `storedText` (null: the value's own text); "" for a usable value.
// Valid until the next call that returns a text.
const char* lobeset_session_calibration_warning(const LobesetSession* session, int index, const char* storedText);
// Every record back to its default.
void lobeset_session_reset_calibration(LobesetSession* session);
// A record's value as the desktop writes it back ("3.5", "1e+012", "1"),
// read from `storedText` (null: none stored); a value beyond the range of a
// double keeps the number as that text wrote it ("1e999"), and nothing that
// followed it. Valid until the next call that returns a text.
const char* lobeset_session_calibration_text(const LobesetSession* session, int index, const char* storedText);

// Converts the archive of `size` bytes the page is reading (page_streams.h:
// Module.lobesetReadArchive) into a Touchstone file handed to the page as it
// is written (Module.lobesetTakeOutput), with the engine of lobeset2s1p.
// Neither is ever whole in the module's memory. `displayPath` names the
// archive in the texts of file errors, `archiveName` in the file's metadata,
// `outputName` the Touchstone file in failure texts. When the result is not
// ok, what the page was handed is not a file. The kind carries over as in
// the desktop's Convert: an archive whose description was read and that
// names a kind sets the session's kind; any other leaves it.
LobesetConversion* lobeset_session_convert(LobesetSession* session, double size, const char* displayPath,
                                           const char* archiveName, const char* outputName);
int lobeset_conversion_ok(const LobesetConversion* conversion);
// The failure text the desktop shows ("Unexpected file format."); "" when ok.
const char* lobeset_conversion_message(const LobesetConversion* conversion);
// The session's kind after the archive (for a converted archive the kind its
// points were computed with), and whether the archive named it.
int lobeset_conversion_kind(const LobesetConversion* conversion);
int lobeset_conversion_kind_named(const LobesetConversion* conversion);
// For a converted archive with points that could not be computed, what the
// desktop's status bar says of it (conversion_notices.h); else "".
const char* lobeset_conversion_notice(const LobesetConversion* conversion);
void lobeset_conversion_free(LobesetConversion* conversion);

// A batch of list entries, as the desktop's Convert runs one: each entry's
// file named as the desktop names it (with the extension of the session's
// format when the batch is made), the kind carried over from entry to
// entry in list order, every entry attempted. Of entries whose files share
// a name the later one's file is kept, and the status text says which
// earlier file it replaced: in a download the name is the file.
LobesetBatch* lobeset_batch_new(const LobesetSession* session);
// Adds the next list entry: its name, the path that names it in failure
// texts, and whether it is a folder (which fails without being read).
void lobeset_batch_add(LobesetBatch* batch, const char* name, const char* path, int isFolder);
// The name of the file of entry `job`.
const char* lobeset_batch_output_name(const LobesetBatch* batch, int job);
// Converts entry `job`, as lobeset_session_convert does with the archive of
// `size` bytes the page is reading (page_streams.h). Entries are converted
// in list order, each once. Returns 1 when converted, 0 when it failed.
int lobeset_batch_convert(LobesetSession* session, LobesetBatch* batch, int job, double size);
// Entry `job`'s failure text; "" unless it failed.
const char* lobeset_batch_failure(const LobesetBatch* batch, int job);
// The earlier entry whose file entry `job`'s file replaced; -1 for none.
int lobeset_batch_replaced(const LobesetBatch* batch, int job);
// The files the batch leaves so far: their number, and the entry each came
// from, in the order they were last written.
int lobeset_batch_file_count(const LobesetBatch* batch);
int lobeset_batch_file_job(const LobesetBatch* batch, int index);
// The text the desktop's status bar shows after the batch: "Well Done!" or
// "Something went wrong", then the first overwrite notice, if any.
const char* lobeset_batch_status_text(const LobesetBatch* batch);
void lobeset_batch_free(LobesetBatch* batch);

// Opens the archive of `size` bytes the page is reading, as for a
// conversion, for its preview: description, kind and per-point values,
// computed as its Touchstone file would be. Never changes the session's
// kind: an archive that names none is shown with the kind a conversion
// started now would use.
LobesetSweep* lobeset_session_open(const LobesetSession* session, double size, const char* displayPath);
int lobeset_sweep_ok(const LobesetSweep* sweep);
const char* lobeset_sweep_message(const LobesetSweep* sweep);
// The description as UTF-8 (up to its first NUL); "" for an empty file.
const char* lobeset_sweep_description(const LobesetSweep* sweep);
int lobeset_sweep_kind(const LobesetSweep* sweep);
int lobeset_sweep_kind_named(const LobesetSweep* sweep);
double lobeset_sweep_reference_ohms(const LobesetSweep* sweep);
std::size_t lobeset_sweep_point_count(const LobesetSweep* sweep);
// The points in sweep order, 8 doubles each: frequency MHz, R, X, Re S11,
// Im S11, |S11|, SWR, return loss dB.
const double* lobeset_sweep_points(const LobesetSweep* sweep);
// Index of the first point of lowest finite SWR, -1 when none has one.
long lobeset_sweep_minimum_index(const LobesetSweep* sweep);
// The runs of points with SWR <= 2: count, then per band first and last
// point index and lowest and highest frequency in MHz.
std::size_t lobeset_sweep_band_count(const LobesetSweep* sweep);
const double* lobeset_sweep_band(const LobesetSweep* sweep, std::size_t band);
// The texts the desktop shows beside its preview (preview/preview_texts.h),
// frequencies in MHz: the analyzer, the minimum SWR, the SWR <= 2 bands, the
// points without a defined S11 ("" for none) and the readout of the
// minimum-SWR point ("" when no point has a finite SWR). Owned by the sweep.
const char* lobeset_sweep_analyzer_text(const LobesetSweep* sweep);
const char* lobeset_sweep_minimum_text(const LobesetSweep* sweep);
const char* lobeset_sweep_band_text(const LobesetSweep* sweep);
const char* lobeset_sweep_undefined_text(const LobesetSweep* sweep);
const char* lobeset_sweep_minimum_readout(const LobesetSweep* sweep);
// The cursor readouts of the points at `indices`, one line each; owned by
// the sweep until the next call for it ("" when there is no room for them).
const char* lobeset_sweep_cursor_texts(LobesetSweep* sweep, const std::int32_t* indices, std::size_t count);
void lobeset_sweep_free(LobesetSweep* sweep);

// Display name of a kind ("QZ-13", "Imported data"); valid until the next
// call that returns a text.
const char* lobeset_kind_name(int kind);

// The desktop's list order of two names: negative, 0 or positive.
int lobeset_compare_names(const char* a, const char* b);
// The Touchstone file's name for a list entry ("a.b.lobeset" -> "a.b.s1p").
// Valid until the next call that returns a text.
const char* lobeset_output_name(const char* entryName);
// The text of a file error: cause 1 the file was not found, 2 access was
// denied (an entry that is a folder), anything else an unknown error.
// Valid until the next call that returns a text.
const char* lobeset_file_error_message(int cause, const char* path);
// A name as failure texts show it: unchanged, or quoted when it holds
// control characters ("'zz'$'\r''.lobeset'"). Valid until the next call that
// returns a text.
const char* lobeset_quote_name(const char* name);

}  // extern "C"
