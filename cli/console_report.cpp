#include "console_report.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <string_view>

#include "base/quoted_name.h"
#include "command_line.h"
#include "conversion/batch_outputs.h"
#include "conversion/conversion_notices.h"

namespace lobeset::cli {
namespace {

// The progress line rewrites itself with a carriage return and an erase
// sequence; a terminal that says it is dumb (TERM=dumb, an editor's shell
// buffer) or names none would print them as they are.
bool TerminalMovesCursor() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) == 1;
#endif
}

}  // namespace

ConsoleReport::ConsoleReport(std::FILE* out, bool quiet, const OutputFormat& format)
    : m_out(out),
      m_quiet(quiet),
      m_format(format),
      m_showProgress(!quiet && IsTerminal(out) && TerminalMovesCursor()) {}

void ConsoleReport::OnFailure(std::size_t, const BatchJob& job, FailureStage, const std::string& message) {
  Line(kDiagnosticPrefix + QuoteIfUnprintable(job.name) + ": " + message);
}

void ConsoleReport::OnSkipped(std::size_t, const BatchJob& job) {
  if (m_quiet) return;
  Line(kDiagnosticPrefix + QuoteIfUnprintable(job.name) + ": skipped, " + QuoteIfUnprintable(job.outputPath) +
       " exists");
}

void ConsoleReport::OnKindCarriedOver(std::size_t, const BatchJob& job, InstrumentKind kind) {
  if (m_quiet) return;
  Line(kDiagnosticPrefix + QuoteIfUnprintable(job.name) + ": names no known analyzer; converted as " +
       std::string(DisplayName(kind)) + ", the kind carried over");
}

void ConsoleReport::OnChosenKindUsed(std::size_t, const BatchJob& job, InstrumentKind kind) {
  if (m_quiet) return;
  Line(kDiagnosticPrefix + QuoteIfUnprintable(job.name) + ": names no known analyzer; converted as " +
       std::string(DisplayName(kind)) + ", the analyzer chosen with --analyzer");
}

// A warning, also when quiet: the file holds points that stand for no
// measurement.
void ConsoleReport::OnPointsNotComputed(std::size_t, const BatchJob& job, std::uint64_t notComputed,
                                        std::uint64_t pointCount, bool kindNamed) {
  Line(kDiagnosticPrefix + NotComputedPointsNotice(job.name, notComputed, pointCount, kindNamed, m_format));
}

void ConsoleReport::OnOutputOverwritten(std::size_t, const BatchJob& job, const BatchJob& earlier) {
  Line(kDiagnosticPrefix + OverwriteNotice(job, earlier));
}

void ConsoleReport::Failure(const std::string& path, const std::string& message) {
  Line(kDiagnosticPrefix + QuoteIfUnprintable(path) + ": " + message);
}

void ConsoleReport::OnProgress(std::size_t done, std::size_t total) {
  if (!m_showProgress) return;
  using namespace std::chrono;
  const auto now = steady_clock::now();
  // A few updates a second are enough to read, and cost nothing.
  if (done != total && now - m_lastProgress < milliseconds(100)) return;
  m_lastProgress = now;
  const double seconds = duration<double>(now - m_start).count();
  std::fprintf(m_out, "\r\033[K%zu/%zu archives, %.0f/s", done, total, seconds > 0 ? done / seconds : 0.0);
  std::fflush(m_out);
  m_progressShown = true;
}

void ConsoleReport::Summary(const BatchResult& result, std::size_t skipped) {
  if (m_quiet) {
    ClearProgress();
    return;
  }
  std::string text = result.resultText;
  text += result.ok() ? " " : ": ";
  text += std::to_string(result.convertedIndices.size()) + " converted";
  CountsLine(std::move(text), result, skipped);
}

void ConsoleReport::InterruptedSummary(const BatchResult& result, std::size_t jobCount, std::size_t skipped) {
  if (m_quiet) {
    ClearProgress();
    return;
  }
  CountsLine("Interrupted: " + std::to_string(result.convertedIndices.size()) + " of " + std::to_string(jobCount) +
                 " converted",
             result, skipped);
}

// The counts after the converted one, and the line.
void ConsoleReport::CountsLine(std::string text, const BatchResult& result, std::size_t skipped) {
  if (!result.overwrites.empty()) text += ", " + std::to_string(result.overwrites.size()) + " overwritten";
  if (!result.ok()) text += ", " + std::to_string(result.failedNames.size()) + " failed";
  if (skipped != 0) text += ", " + std::to_string(skipped) + " skipped";
  Line(text);
}

void ConsoleReport::Line(const std::string& text) {
  ClearProgress();
  std::fwrite(text.data(), 1, text.size(), m_out);
  std::fputc('\n', m_out);
  std::fflush(m_out);
}

void ConsoleReport::ClearProgress() {
  if (!m_progressShown) return;
  std::fputs("\r\033[K", m_out);
  m_progressShown = false;
}

}  // namespace lobeset::cli
