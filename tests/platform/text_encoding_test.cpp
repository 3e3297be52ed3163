#include "platform/text_encoding.h"

#include <gtest/gtest.h>

using namespace platform;

namespace text_encoding_test {

TEST(TextEncodingTest, Windows1252ConvertsBothWays) {
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  const Case cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\x80", "\xE2\x82\xAC"},          // euro sign
      {"\x85", "\xE2\x80\xA6"},          // ellipsis
      {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},  // S and s with caron
      {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"},
      {"\x99", "\xE2\x84\xA2"},          // trade mark
      {"\x9F", "\xC5\xB8"},              // Y with diaeresis
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(TextEncodingTest, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextEncodingTest, CharactersWithoutAByteAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"\xE4\xB8\xAD", "?"},             // a CJK character
      {"\xF0\x9F\x98\x80!", "?!"},       // an emoji
      {"\xC2\x85", "?"},                 // a C1 control that Windows-1252 uses for a letter
      {"a\xFF" "b", "a?b"},              // not UTF-8 at all
      {"\xC3", "?"},                     // cut short
      {"\xC0\xAF", "??"},                // overlong form of '/'
      {"\xED\xA0\x80", "???"},           // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  for (const char* broken : {"a\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(broken)) << broken;
  }
  EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD\xF0\x9F\x98\x80"));
}

}  // namespace text_encoding_test
