#pragma once
// What lobeset2s1p prints on standard error while it converts.

#include <chrono>
#include <cstdio>
#include <string>

#include "conversion/batch.h"
#include "touchstone/output_format.h"

namespace lobeset::cli {

// Failure lines ("lobeset2s1p: <archive>: <message>"), overwritten files and
// archives with points that could not be computed as they come (names quoted
// when they hold unprintable bytes: quoted_name.h). Unless quiet, also
// skipped archives, carry-over notices, the
// summary, and while standard error is a terminal a progress line that the
// next line overwrites.
class ConsoleReport final : public BatchObserver {
 public:
  // `format` is the layout the files are written in, for the words of the
  // notice about points that could not be computed.
  ConsoleReport(std::FILE* out, bool quiet, const OutputFormat& format = {});

  void OnFailure(std::size_t jobIndex, const BatchJob& job, FailureStage stage, const std::string& message) override;
  void OnProgress(std::size_t done, std::size_t total) override;
  void OnKindCarriedOver(std::size_t jobIndex, const BatchJob& job, InstrumentKind kind) override;
  void OnChosenKindUsed(std::size_t jobIndex, const BatchJob& job, InstrumentKind kind) override;
  void OnPointsNotComputed(std::size_t jobIndex, const BatchJob& job, std::uint64_t notComputed,
                           std::uint64_t pointCount, bool kindNamed) override;
  void OnOutputOverwritten(std::size_t jobIndex, const BatchJob& job, const BatchJob& earlier) override;

  // A path that failed before the batch (a folder that cannot be listed).
  void Failure(const std::string& path, const std::string& message);

  // An archive left alone by --no-clobber.
  void OnSkipped(std::size_t jobIndex, const BatchJob& job) override;

  // The last line of a run: "Well Done! 120 converted" or
  // "Something went wrong: 118 converted, 2 failed", with ", 1 overwritten"
  // after the converted count when a file of the run was overwritten, and
  // ", 3 skipped" at the end when --no-clobber skipped any.
  void Summary(const BatchResult& result, std::size_t skipped);

  // The last line of a run a stop request ended: "Interrupted: 3 of 10
  // converted", with the same additions; `jobCount` archives were to be
  // converted.
  void InterruptedSummary(const BatchResult& result, std::size_t jobCount, std::size_t skipped);

 private:
  void Line(const std::string& text);
  void CountsLine(std::string text, const BatchResult& result, std::size_t skipped);  // text: up to "converted"
  void ClearProgress();

  std::FILE* m_out;
  bool m_quiet;
  OutputFormat m_format;
  bool m_showProgress;
  bool m_progressShown = false;
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point m_lastProgress{};
};

}  // namespace lobeset::cli
