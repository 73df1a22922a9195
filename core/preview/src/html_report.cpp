#include "preview/html_report.h"

#include <algorithm>

namespace lobeset {
namespace {

// Only the element itself: an XML declaration or document type before it
// means nothing inside a page.
std::string_view SvgElement(std::string_view svg) {
  const std::size_t start = svg.find("<svg");
  return start == std::string_view::npos ? std::string_view() : svg.substr(start);
}

// Escaped, each line break kept as one.
std::string EscapedLines(std::string_view text) {
  std::string html;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (start > 0) html += "<br>";
    html += HtmlEscaped(text.substr(start, end - start));
    start = end + 1;
  }
  return html;
}

void AppendList(std::string& html, const std::vector<std::string>& lines) {
  html += "<ul>\n";
  for (const std::string& line : lines) html += "<li>" + HtmlEscaped(line) + "</li>\n";
  html += "</ul>\n";
}

void AppendMarkerTable(std::string& html, const HtmlReport& report) {
  html += "<h2>Markers</h2>\n";
  if (report.markerRows.empty()) {
    html += "<p>No markers placed.</p>\n";
    return;
  }
  html += "<table>\n<thead><tr>";
  for (const std::string& heading : report.markerHeader) html += "<th>" + HtmlEscaped(heading) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : report.markerRows) {
    html += "<tr>";
    for (const std::string& cell : row) html += "<td>" + HtmlEscaped(cell) + "</td>";
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

// Plain and printable; the plots keep their own colours.
constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:2em;color:#111;background:#fff}"
    "svg{max-width:100%;height:auto}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #999;padding:0.2em 0.5em;text-align:right;white-space:nowrap}"
    "th{background:#eee}"
    "footer{margin-top:2em;color:#555;font-size:small}";

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

std::string HtmlReportText(const HtmlReport& report) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      // Nothing may be fetched: the page is whole as it is.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
      "img-src data:\">\n"
      "<title>" +
      HtmlEscaped(report.title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + HtmlEscaped(report.title) + "</h1>\n";
  if (!report.subtitle.empty()) html += "<p>" + EscapedLines(report.subtitle) + "</p>\n";
  if (const std::string_view svg = SvgElement(report.plotsSvg); !svg.empty()) {
    html += "<figure>\n";
    html += svg;
    html += "\n</figure>\n";
  }
  if (!report.readout.empty()) AppendList(html, report.readout);
  if (!report.summary.empty()) {
    html += "<h2>Summary</h2>\n";
    AppendList(html, report.summary);
  }
  if (!report.bands.empty()) {
    html += "<h2>Band coverage</h2>\n";
    for (const ReportSection& section : report.bands) {
      html += "<h3>" + HtmlEscaped(section.heading) + "</h3>\n";
      if (!section.lines.empty()) AppendList(html, section.lines);
    }
  }
  AppendMarkerTable(html, report);
  html += "<footer>" + HtmlEscaped(report.generator) + "</footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace lobeset
