#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"

namespace word_list_test {

// Word lists 40 pixels wide: 32 pixels for the text beside the 8-pixel scroll bar; in the tiny
// font "A" is 6 pixels wide, "B" 4 and the blank 3.
class WordListTest : public DrawFixture {
 protected:
  Cobwordlist& Words() {
    words.rect = {0, 0, 40, 200};
    words.BuildParts(40, 200);
    return words;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (Cobjects* row = words.FirstRow(); row; row = row->NextSibling())
      lines.push_back(static_cast<Cobstring*>(row)->GetText());
    return lines;
  }

  Cobwordlist words;
};

TEST_F(WordListTest, TextIsCutAtTheLastBlankOrAtTheOverflowingCharacter) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"AAAAAAAA", {"AAAAA", "AAA"}},             // no blank: cut where the sixth A overflows
      {"AAA AAA AAA", {"AAA", "AAA", "AAA"}},     // the seventh character overflows; cut at the blank
      {"AB AB AB", {"AB AB", "AB"}},
      {"A\nB\xB6" "AB", {"A", "B", "AB"}},         // newline and character 182 end a line at once
      {"", {}},
      {"A\n\nA", {"A", "", "A"}},
  };
  for (const Case& c : cases) {
    Words().SetText(c.text, 0, true);
    EXPECT_EQ(Lines(), c.lines) << c.text;
  }
  Words().SetText("AAA AAA AAA", 0, true);
  std::vector<int32_t> values, offsets;
  for (Cobjects* row = words.FirstRow(); row; row = row->NextSibling()) {
    values.push_back(row->udef);
    offsets.push_back(row->groupValue);
  }
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3})) << "rows count the lines from 1";
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 4, 8})) << "and carry each line's offset in the text";
}

TEST_F(WordListTest, ACharacterWiderThanTheListStillTakesALine) {
  Words().rect = {0, 0, 12, 200};  // 4 pixels for text: every A overflows alone
  words.SetText("AAA", 0, true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(WordListTest, CursorCharacterFitsTheCapacity) {
  Words().SetText("AB", 4, false);
  words.SetCursor(1);
  EXPECT_EQ(words.text, "A|B");
  words.SetCursor(2);
  EXPECT_EQ(words.text, "AB|") << "the old cursor character goes first";
  words.SetCursor(3);
  EXPECT_EQ(words.text, "AB") << "past the capacity no cursor shows";
  words.SetCursor(0);
  words.DeleteSelection(true);
  EXPECT_EQ(words.text, "AB");
  EXPECT_EQ(words.cursor, 0);
  EXPECT_EQ(Lines(), std::vector<std::string>{"AB"});

  // A clone has its own text, laid out at once.
  std::unique_ptr<Cobjects> clone = words.Clone();
  auto& copy = static_cast<Cobwordlist&>(*clone);
  EXPECT_EQ(copy.RowCount(), 1);
  EXPECT_NE(copy.scrollBar, words.scrollBar);
}

}  // namespace word_list_test
