#include "conversion/block_conversion.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace lobeset {

bool ThreadBudget::TakeOne() {
  unsigned spare = m_spare.load();
  while (spare > 0) {
    if (m_spare.compare_exchange_weak(spare, spare - 1)) return true;
  }
  return false;
}

namespace {

// Blocks in flight per thread: one being formatted, one read or written.
constexpr std::size_t kBlocksPerThread = 2;
// The most helpers one archive uses; more would only fill memory with
// blocks waiting for the writer.
constexpr unsigned kMostHelpers = 15;

struct Block {
  std::vector<CLobeSet> points;
  std::size_t count = 0;
  std::vector<char> text;
  std::size_t textSize = 0;
  std::uint64_t notComputed = 0;  // of the formatted points
  bool formatted = false;         // false once done: the writer computes the lines itself
  bool done = false;
};

class BlockPipeline {
 public:
  BlockPipeline(ArchiveReader& reader, TouchstoneFileWriter& writer, const BlockParallelism& parallelism)
      : m_reader(reader),
        m_writer(writer),
        m_lines(writer.Lines()),
        m_parallelism(parallelism),
        m_blocks(kBlocksPerThread * (std::min(std::max(parallelism.threads->Total(), 1u) - 1, kMostHelpers) + 1)) {}

  ~BlockPipeline() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
    m_parallelism.threads->Give(static_cast<unsigned>(m_helpers.size()));
  }

  BlockOutcome Run() {
    BlockOutcome outcome;
    bool readingDone = false;
    for (;;) {
      TakeSpareThreads();
      // Read ahead as far as the threads at work can use: memory follows
      // the threads, not the archive.
      while (!readingDone && m_read - m_written < kBlocksPerThread * (m_helpers.size() + 1)) {
        if (!ReadBlock(outcome.readStatus)) readingDone = true;
      }
      if (m_written == m_read) return outcome;
      Block& oldest = WaitForOldest();
      const Status written = oldest.formatted
                                 ? m_writer.AddFormatted(std::span<const char>(oldest.text.data(), oldest.textSize),
                                                         oldest.count, oldest.notComputed)
                                 : m_writer.Add(std::span<const CLobeSet>(oldest.points.data(), oldest.count));
      if (!written.ok()) return {Status::Ok(), written};  // nothing more is read
      ++m_written;
    }
  }

 private:
  Block& At(std::size_t index) { return m_blocks[index % m_blocks.size()]; }

  void TakeSpareThreads() {
    while (m_helpers.size() < m_blocks.size() / kBlocksPerThread - 1 && m_parallelism.threads->TakeOne()) {
      try {
        m_helpers.emplace_back([this] { Help(); });
      } catch (const std::system_error&) {
        m_parallelism.threads->Give(1);  // fewer threads only make it slower
        return;
      }
    }
  }

  // Reads the next block into its slot; false once there is nothing more to
  // read, or the read failed (`failure` says so).
  bool ReadBlock(Status& failure) {
    Block& block = At(m_read);
    if (block.points.size() < m_parallelism.blockPoints) block.points.resize(m_parallelism.blockPoints);
    const Result<std::size_t> read = m_reader.NextRecords(block.points);
    if (!read.ok()) {
      failure = read.status();
      return false;
    }
    if (*read == 0) return false;
    block.count = *read;
    {
      std::lock_guard lock(m_mutex);
      block.done = false;
      ++m_read;
    }
    m_changed.notify_one();
    return true;
  }

  // The oldest block once its lines are ready; this thread formats blocks
  // meanwhile, the oldest first when no helper has taken it.
  Block& WaitForOldest() {
    std::unique_lock lock(m_mutex);
    Block& oldest = At(m_written);
    while (!oldest.done) {
      if (m_nextToFormat < m_read) {
        FormatNext(lock);
      } else {
        m_changed.wait(lock);
      }
    }
    return oldest;
  }

  void Help() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [this] { return m_stop || m_nextToFormat < m_read; });
      if (m_stop) return;
      FormatNext(lock);
    }
  }

  // Takes the next block to format and formats it without the lock.
  void FormatNext(std::unique_lock<std::mutex>& lock) {
    Block& block = At(m_nextToFormat++);
    lock.unlock();
    Format(block);
    lock.lock();
    block.done = true;
    m_changed.notify_all();
  }

  void Format(Block& block) const {
    std::span<const CLobeSet> left(block.points.data(), block.count);
    block.textSize = 0;
    block.notComputed = 0;
    try {
      while (!left.empty()) {
        if (block.text.size() - block.textSize < m_lines.MaxLineSize()) {
          block.text.resize(std::max(block.text.size() * 2, left.size() * 32 + m_lines.MaxLineSize()));
        }
        char* out = block.text.data() + block.textSize;
        left = left.subspan(m_lines.Append(left, out, block.text.data() + block.text.size(), block.notComputed));
        block.textSize = static_cast<std::size_t>(out - block.text.data());
      }
      block.formatted = true;
    } catch (const std::bad_alloc&) {
      block.formatted = false;  // the writer formats it into its own buffer instead
    }
  }

  ArchiveReader& m_reader;
  TouchstoneFileWriter& m_writer;
  const SweepLines& m_lines;
  const BlockParallelism& m_parallelism;
  std::vector<Block> m_blocks;  // a ring: block i in slot i % size
  std::vector<std::thread> m_helpers;

  // Blocks are numbered in archive order; only the calling thread reads and
  // writes them.
  std::size_t m_written = 0;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::size_t m_read = 0;          // guarded by m_mutex
  std::size_t m_nextToFormat = 0;  // guarded by m_mutex
  bool m_stop = false;             // guarded by m_mutex
};

}  // namespace

BlockOutcome ConvertRecordsInBlocks(ArchiveReader& reader, TouchstoneFileWriter& writer,
                                    const BlockParallelism& parallelism) {
  try {
    BlockPipeline pipeline(reader, writer, parallelism);
    return pipeline.Run();
  } catch (const std::bad_alloc&) {
    // Blocks that do not fit in memory fail the archive as records that do
    // not fit would fail loading it.
    return {Status::Failure(ErrorCode::FailedToOpenDocument), Status::Ok()};
  }
}

}  // namespace lobeset
