// Names as JSON strings: any bytes, valid text or not, make a valid string.

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

namespace lobeset {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndReplacesBytesThatAreNotUtf8) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"", R"("")"},
      {"a \"b\" \\c/", R"("a \"b\" \\c/")"},
      {"\t\n\x1b\x7f", R"("\u0009\u000a\u001b\u007f")"},
      {"Küste €𝄞", "\"Küste €𝄞\""},  // valid characters of two, three and four bytes pass through
      {"\xff"
       "a",
       R"("\ufffda")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong "/"
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
      {"\xe2\x82", R"("\ufffd\ufffd")"},                      // a truncated "€"
      {"\xe2\x82\"", R"("\ufffd\ufffd\"")"},                  // a quote ends it as well
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << c.bytes;
}

// Every pair of bytes: the string is valid UTF-8 with no raw control
// character or unescaped quote inside it.
TEST(JsonString, AnyTwoBytesMakeAValidString) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string json = JsonString(std::string{static_cast<char>(a), static_cast<char>(b)});
      ASSERT_GE(json.size(), 2u);
      std::string_view inside(json);
      inside = inside.substr(1, inside.size() - 2);
      while (!inside.empty()) {
        const std::size_t length = Utf8CharacterLength(inside);
        ASSERT_NE(length, 0u) << a << " " << b;
        const auto lead = static_cast<unsigned char>(inside.front());
        ASSERT_TRUE(lead >= 0x20 && lead != '"') << a << " " << b;
        // An escape takes its next character with it.
        inside.remove_prefix(lead == '\\' ? length + 1 : length);
      }
    }
  }
}

}  // namespace
}  // namespace lobeset
