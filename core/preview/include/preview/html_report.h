#pragma once
// A report of what the preview shows, as one HTML file that needs nothing
// else: its plots as inline SVG, the summary of every drawn sweep, the band
// coverage and the marker table. No script, and nothing loaded from
// anywhere: it opens offline in any browser.

#include <string>
#include <string_view>
#include <vector>

namespace lobeset {

struct ReportSection {
  std::string heading;
  std::vector<std::string> lines;
};

struct HtmlReport {
  std::string title;     // the previewed archive's name
  std::string subtitle;  // the analyzer, points and reference; lines end with "\n"
  // An SVG document drawn by the front end; what it holds from "<svg" on is
  // put in the page as it is.
  std::string plotsSvg;
  std::vector<std::string> readout;  // the minimum SWR and the bands of the previewed sweep
  std::vector<std::string> summary;  // one line per drawn sweep
  std::vector<ReportSection> bands;  // one section per drawn sweep; none without a band plan
  std::vector<std::string> markerHeader;
  std::vector<std::vector<std::string>> markerRows;
  std::string generator;  // the program and its version
};

// `text` (UTF-8) with "&", "<", ">", quotes and apostrophes as entities.
[[nodiscard]] std::string HtmlEscaped(std::string_view text);

// The whole page, UTF-8. Every text of `report` but the SVG is escaped.
[[nodiscard]] std::string HtmlReportText(const HtmlReport& report);

}  // namespace lobeset
