// The report page: every text is escaped wherever it goes, the SVG is put
// in as an element (its prolog left out), and nothing outside the page is
// referred to.

#include <gtest/gtest.h>

#include "preview/html_report.h"

namespace lobeset {
namespace {

TEST(HtmlReport, TextsAreEscapedEverywhereAndTheSvgIsInline) {
  const std::string hostile = "<script>alert('x')</script> & \"q\"";
  const std::string escaped = "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;";
  EXPECT_EQ(HtmlEscaped(hostile), escaped);

  HtmlReport report;
  report.title = hostile;
  report.subtitle = hostile + "\n" + hostile;
  report.plotsSvg = "<?xml version=\"1.0\"?>\n<svg width=\"10\"><text>plot</text></svg>\n";
  report.readout = {hostile};
  report.summary = {hostile};
  report.bands = {{hostile, {hostile}}};
  report.markerHeader = {hostile};
  report.markerRows = {{hostile}};
  report.generator = hostile;
  const std::string html = HtmlReportText(report);

  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  EXPECT_NE(html.find("<figure>\n<svg width=\"10\"><text>plot</text></svg>"), std::string::npos);
  // The title, the heading, the subtitle's two lines, the readout, summary,
  // band heading and line, marker header and cell, and the footer.
  std::size_t count = 0;
  for (std::size_t at = html.find(escaped); at != std::string::npos; at = html.find(escaped, at + 1)) ++count;
  EXPECT_EQ(count, 11u);
  EXPECT_NE(html.find(escaped + "<br>" + escaped), std::string::npos);
  EXPECT_EQ(html.find("http"), html.find("http-equiv"));
  EXPECT_EQ(html.find("src="), std::string::npos);
}

TEST(HtmlReport, WithoutPlotsBandsOrMarkersTheirPartsSaySo) {
  HtmlReport report;
  report.title = "dipole.lobeset";
  report.plotsSvg = "no svg here";
  const std::string html = HtmlReportText(report);
  EXPECT_EQ(html.find("<figure>"), std::string::npos);
  EXPECT_EQ(html.find("Band coverage"), std::string::npos);
  EXPECT_NE(html.find("<p>No markers placed.</p>"), std::string::npos);
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(html.ends_with("</html>\n"));
}

}  // namespace
}  // namespace lobeset
