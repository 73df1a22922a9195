// Names as messages show them: unchanged unless they hold bytes a terminal
// would act on or that are no text; then quoted as GNU ls --quoting-style=
// shell-escape quotes them, which a shell reads back as the same bytes.

#include <gtest/gtest.h>

#include "base/quoted_name.h"

namespace lobeset {
namespace {

TEST(QuoteIfUnprintable, QuotesOnlyNamesWithUnprintableBytes) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      // Printable text stays exactly as it is, quotes and spaces included.
      {"", ""},
      {"sweep.lobeset", "sweep.lobeset"},
      {"it's a $weep \"40m\".lobeset", "it's a $weep \"40m\".lobeset"},
      {"Z = 50 \xCE\xA9 \xF0\x9F\x93\xA1.lobeset", "Z = 50 \xCE\xA9 \xF0\x9F\x93\xA1.lobeset"},
      {"\xC2\xA0\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF", "\xC2\xA0\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF"},
      // Control characters: C escapes where C has them, octal otherwise.
      {"zz\r\x1b[2KWell Done! 2 converted\x1b[8m.lobeset",
       "'zz'$'\\r\\033''[2KWell Done! 2 converted'$'\\033''[8m.lobeset'"},
      {"\nb", "''$'\\n''b'"},
      {"x\t", "'x'$'\\t'"},
      {"\a\b\f\v\x7f\x01", "''$'\\a\\b\\f\\v\\177\\001'"},
      {"it's\tx", "'it'\\''s'$'\\t''x'"},
      // C1 controls (U+0080 to U+009F): CSI is U+009B.
      {"c\xC2\x9B"
       "d",
       "'c'$'\\302\\233''d'"},
      // Not UTF-8: stray and truncated bytes, overlong forms, surrogates,
      // beyond U+10FFFF.
      {"a\xff"
       "b",
       "'a'$'\\377''b'"},
      {"\x80", "''$'\\200'"},
      {"\xC3", "''$'\\303'"},
      {"\xE2\x82", "''$'\\342\\202'"},
      {"\xC0\xAF", "''$'\\300\\257'"},
      {"\xE0\x80\xAF", "''$'\\340\\200\\257'"},
      {"\xED\xA0\x80", "''$'\\355\\240\\200'"},
      {"\xF4\x90\x80\x80", "''$'\\364\\220\\200\\200'"},
      {"\xF5\x80\x80\x80", "''$'\\365\\200\\200\\200'"},
      // A valid character after a broken one is kept as it is.
      {"\xE2\xCE\xA9", "''$'\\342''\xCE\xA9'"},
      {std::string("nul\0byte", 8), "'nul'$'\\000''byte'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteIfUnprintable(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace lobeset
