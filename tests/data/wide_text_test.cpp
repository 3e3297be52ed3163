/*
 * Checks conversion between Windows single-byte text and UTF-16 both ways. The returned counts
 * leave out the terminator, and a length of -1 takes the text up to it.
 */
#include "data/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace wide_text_test {

TEST(WideText, WindowsCharactersSurviveTheRoundTrip) {
  const char text[] = "Caf\xe9 \x80 \x93quoted\x94 \x9f";
  char16_t wide[64];
  ASSERT_EQ(AnsiToWide(wide, text, -1), 17);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00e9 \u20ac \u201cquoted\u201d \u0178");
  char back[64];
  ASSERT_EQ(WideToAnsi(back, wide, -1), 17);
  EXPECT_STREQ(back, text);
}

TEST(WideText, CharactersWithoutAWindowsFormBecomeQuestionMarks) {
  char text[16];
  // U+1F600 is a surrogate pair but gives one question mark; the lone 0xD800 gives its own, so
  // five characters result.
  EXPECT_EQ(WideToAnsi(text, u"a\u4e2d\U0001F600b\xd800", 16), 5);
  EXPECT_STREQ(text, "a??b?");
}

TEST(WideText, TheBufferLengthBoundsTheTextAndMissingPointersWriteNothing) {
  char16_t wide[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(AnsiToWide(wide, "abcdef", 4), 3);
  EXPECT_EQ(std::u16string(wide), u"abc");
  char text[3];
  EXPECT_EQ(WideToAnsi(text, u"abcdef", 3), 2);
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(AnsiToWide(nullptr, "a", -1), 0);
  EXPECT_EQ(WideToAnsi(text, nullptr, 3), 0);
  EXPECT_EQ(AnsiToWide(wide, "abc", 0), 0);
}

}  // namespace wide_text_test
