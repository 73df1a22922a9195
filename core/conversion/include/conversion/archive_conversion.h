#pragma once
// Converting one archive file to one Touchstone file without holding its
// points: what the batch engine does with each archive, so that memory does
// not grow with the archives.
//
// The result is that of ReadSweepArchive followed by WriteTouchstone with the
// kind the description names (or `kindIfNotNamed`): the same bytes in the
// output file and the same failures. The description is read first (it
// settles the kind every point is computed with), then the records stream
// through the reader's buffer of about 1 MB into the writer's. Once a write
// has failed nothing more is read: the archive's size has already told
// whether it is complete.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/byte_sink.h"
#include "base/byte_source.h"
#include "base/status.h"
#include "conversion/block_conversion.h"
#include "conversion/session.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "touchstone/output_format.h"

namespace lobeset {

struct [[nodiscard]] StreamedConversion {
  // The archive's failure, worded as ReadSweepArchive's would be. When it is
  // set, the output path was left untouched.
  Status readStatus;
  // The Touchstone file's failure; only meaningful when readStatus is ok().
  Status writeStatus;
  // The kind the description names; empty when it names none, when the file
  // is empty (no description), or when the read failed.
  std::optional<InstrumentKind> namedKind;
  // The kind the points were computed with; only meaningful when readStatus
  // is ok().
  InstrumentKind kindUsed = 0;
  // Whether kindUsed is the model chosen for archives that name none.
  bool kindChosen = false;
  // The points written, and how many of them had no reflection coefficient
  // (sweep_text.h says how the layout writes those); only meaningful when
  // ok().
  std::uint64_t pointCount = 0;
  std::uint64_t notComputedCount = 0;

  bool ok() const { return readStatus.ok() && writeStatus.ok(); }
};

// Reads the archive at `inputPath` and writes the Touchstone file at
// `outputPath` (replaced only by a complete file), computing with `values`.
// Touches no process-wide state: the caller carries the kind over to the
// next archive (namedKind, or kindIfNotNamed when that is empty).
StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           InstrumentKind kindIfNotNamed, const CalibrationValues& values);

// Decides the kind the points are computed with, once the description has
// been read: given the kind it names (empty when it names none, or when the
// file is empty), returns the kind to use (an InstrumentKind will do). Not
// called when the archive fails before its description is read.
using KindResolver = std::function<KindDecision(std::optional<InstrumentKind> namedKind)>;

// The same, for callers that settle the kind of an archive that names none
// only when they get there (a parallel batch waits for the archives before).
// A read error in the records after the kind was settled still fails the
// archive, but the resolver has already been asked.
// `format` is the layout of the output file; its metadata names the
// archive's file name, description and whether the kind was named. A large
// archive is converted in blocks on the threads `parallelism` lends
// (block_conversion.h), into the same bytes.
StreamedConversion ConvertArchiveStreaming(const std::string& inputPath, const std::string& outputPath,
                                           const KindResolver& kindFor, const CalibrationValues& values,
                                           const OutputFormat& format = {}, const BlockParallelism& parallelism = {});

// The same from any source of the archive's bytes into any sink of the
// Touchstone file's (the browser edition, which has neither files to read
// nor a folder to write to, reads the page's File piece by piece and hands
// the file on as it is written): `archiveName` stands for the archive in the
// metadata, and `output` has had the whole file when the result is ok().
StreamedConversion ConvertArchiveToSink(const ByteSource& archive, const std::string& archiveName, ByteSink& output,
                                        const KindResolver& kindFor, const CalibrationValues& values,
                                        const OutputFormat& format = {});

}  // namespace lobeset
