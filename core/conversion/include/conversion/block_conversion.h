#pragma once
// Converting the records of one large archive on several cores: the points
// are cut into blocks whose lines are computed and formatted by helper
// threads while the calling thread reads the next blocks and writes the
// finished ones, in order, through the one Touchstone writer. The file is
// byte for byte the one the single-threaded loop writes, and the failures are
// its failures: once a write has failed nothing more is read, and a read
// failure among the records fails the archive after the blocks before it have
// been written.

#include <atomic>
#include <cstddef>

#include "archive/archive_reader.h"
#include "base/status.h"
#include "touchstone/touchstone.h"

namespace lobeset {

// The threads a batch may lend to the conversion of a large archive: those
// its -j allows beyond the ones converting archives of their own. A thread is
// taken for the rest of an archive and given back afterwards.
class ThreadBudget {
 public:
  // `total`: all the threads the batch may run; `spare`: those not busy yet.
  ThreadBudget(unsigned total, unsigned spare) : m_total(total), m_spare(spare) {}
  ThreadBudget(const ThreadBudget&) = delete;
  ThreadBudget& operator=(const ThreadBudget&) = delete;

  unsigned Total() const { return m_total; }
  // One spare thread, if there is one.
  bool TakeOne();
  void Give(unsigned count) { m_spare.fetch_add(count); }

 private:
  const unsigned m_total;
  std::atomic<unsigned> m_spare;
};

inline constexpr std::size_t kPointsPerBlock = 4096;

// Whether and how an archive is converted in blocks.
struct BlockParallelism {
  ThreadBudget* threads = nullptr;  // none, or a total of one: the single-threaded loop
  std::size_t blockPoints = kPointsPerBlock;
  // Archives with fewer points keep the single-threaded loop: starting
  // threads would cost more than they save.
  std::size_t minimumPoints = 4 * kPointsPerBlock;

  bool Worth(std::uint64_t points) const {
    return threads != nullptr && threads->Total() > 1 && points >= minimumPoints && blockPoints > 0;
  }
};

struct BlockOutcome {
  Status readStatus;   // the first read failure among the records
  Status writeStatus;  // set instead when writing failed first
};

// Reads the records `reader` has left and adds their lines to `writer`, in
// blocks of `parallelism.blockPoints` points, with as many helper threads as
// `parallelism.threads` lends meanwhile. Does not commit the writer.
[[nodiscard]] BlockOutcome ConvertRecordsInBlocks(ArchiveReader& reader, TouchstoneFileWriter& writer,
                                                  const BlockParallelism& parallelism);

}  // namespace lobeset
