// The reader's rules on texts held in memory: fields, numbers, keys, sections and directives.
#include "data/data_reader.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <optional>
#include <string>
#include <vector>

#include "platform/float_mode.h"

namespace data_reader_test {

using Strings = std::vector<std::optional<std::string>>;

// Reads `count` strings from the start of `text`.
Strings ReadStrings(const std::string& text, bool wordMode, int count, const char* def = nullptr) {
  // The null default lets the result tell an absent or unquoted empty field (nullopt) from a
  // quoted empty text ("").
  CDataReader reader;
  reader.OpenText(text);
  Strings values;
  for (int i = 0; i < count; ++i) values.push_back(reader.ReadString(def, wordMode));
  return values;
}

TEST(DataReaderFields, WordAndTextModeSeparatorsQuotesAndComments) {
  struct Case {
    const char* text;
    bool wordMode;
    Strings expected;
  };
  // Each row asks for as many fields as it expects, so a trailing nullopt also shows that nothing
  // is left on the line. In the row with a line break it shows that the read did not move on to
  // "next".
  const Case cases[] = {
      // A word ends at the blank, which leaves the comma as an empty field: a written keyed line
      // whose first value is a null text ("key\t, ") relies on it.
      {"a , b", true, {"a", std::nullopt, "b"}},
      {"a , b", false, {"a ", "b"}},  // a blank before a comma stays in text mode
      {"x; y", false, {"x; y", std::nullopt}},
      {"x; y", true, {"x", "y"}},
      {"k=v w", true, {"k", "v", "w"}},
      {"k=v w", false, {"k=v w", std::nullopt}},
      {"x\ty", true, {"x", "y"}},
      {"\"a, b; c\" , d", false, {"a, b; c", "d"}},
      {"\" padded \",x", true, {" padded ", "x"}},  // a closed quote keeps its blanks
      {"\"\", x", false, {"", "x"}},
      {"\"open  \r\nnext", false, {"open", std::nullopt}},  // an open quote ends at the line end
      {"\"a\"tail, b", false, {"a", "b"}},
      {"value // comment", false, {"value", std::nullopt}},
      {"value// comment", true, {"value", std::nullopt}},
      {"a/b, c", false, {"a/b", "c"}},
      {"tail  ", false, {"tail", std::nullopt}},
      {"/path", false, {std::nullopt}},
      {"", false, {std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadStrings(c.text, c.wordMode, static_cast<int>(c.expected.size())), c.expected)
        << "\"" << c.text << "\" word mode " << c.wordMode;
  }
}

// An unquoted field holding a double quote reads as it stands, as files always have; the skip past it
// still takes each quote as the start of a quoted run, so an unpaired one takes the rest of the line.
TEST(DataReaderFields, AnUnquotedFieldHoldingADoubleQuoteReadsAsItStands) {
  EXPECT_EQ(ReadStrings("5\"/38 gun\r\nnext", false, 2), (Strings{"5\"/38 gun", std::nullopt}));
  // The read itself stops at the comma and gives 5"/38 gun. The skip then takes the lone quote as
  // the start of a run that lasts to the line end, so 12 is passed over and the second read finds
  // nothing.
  EXPECT_EQ(ReadStrings("5\"/38 gun, 12, x", false, 2), (Strings{"5\"/38 gun", std::nullopt}));
  // Here the quotes pair up, so the skip closes its run after c and stops at the comma as usual.
  // The default "d" is passed to show that x is really read.
  EXPECT_EQ(ReadStrings("ab\"c\"d, x", false, 2, "d"), (Strings{"ab\"c\"d", "x"}));
  EXPECT_EQ(ReadStrings("ab\"c\"d x", true, 2), (Strings{"ab\"c\"d", "x"}));
  EXPECT_EQ(ReadStrings("say \"hi\", x", false, 2), (Strings{"say \"hi\"", "x"}));
}

TEST(DataReaderFields, EmptyAndAbsentFieldsGiveTheDefault) {
  // The leading comma closes an empty field, which takes the default, and the read still steps
  // over that comma, so x is the second field and not the third.
  EXPECT_EQ(ReadStrings(",x", true, 2, "d"), (Strings{"d", "x"}));
  EXPECT_EQ(ReadStrings(",,x", false, 3, "d"), (Strings{"d", "d", "x"}));
  EXPECT_EQ(ReadStrings("x\r\ny", false, 3, "d"), (Strings{"x", "d", "d"}));  // never crosses the line end

  CDataReader reader;
  // One reader goes through all the calls, so each check depends on where the last one left the
  // cursor. After the 3 the line is used up, and reads of other types give their defaults too,
  // without passing the line end.
  reader.OpenText("1,,3\r\n");
  EXPECT_EQ(reader.ReadInt(-1), 1);
  EXPECT_EQ(reader.ReadInt(-1), -1);
  EXPECT_EQ(reader.ReadInt(-1), 3);
  EXPECT_EQ(reader.ReadInt(-1), -1);
  EXPECT_EQ(reader.ReadFloat(2.5f), 2.5f);
  EXPECT_EQ(reader.ReadString("d", false), "d");
}

// The same text gives different values by type. ReadInt takes decimal digits, so 0x1F stops at the
// x and gives 0, while ReadUnsigned follows the prefix: 0x1F is 31, 010 is octal 8, and 09 stops
// at the 9 and gives 0. ReadBool follows the decimal value or a word such as "true" or "Yes", so
// 0x1F is 0 there. Values out of range stop at the type's limit.
TEST(DataReaderNumbers, DecimalHexadecimalOctalAndLeadingDigits) {
  struct Case {
    const char* text;
    int32_t asInt;
    uint32_t asUnsigned;
    int32_t asBool;
  };
  const Case cases[] = {
      {"42", 42, 42, 1},
      {"-12abc", -12, static_cast<uint32_t>(-12), 1},
      {"+7", 7, 7, 1},
      {"0x1F", 0, 31, 0},
      {"0XfF", 0, 255, 0},
      {"010", 10, 8, 1},
      {"09", 9, 0, 1},
      {"0x", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"-", 0, 0, 0},
      {"true", 0, 0, 1},
      {"Yes", 0, 0, 1},
      {"false", 0, 0, 0},
      {"N", 0, 0, 0},
      {"-1", -1, 0xFFFFFFFFu, 1},
      {"99999999999", INT32_MAX, 0xFFFFFFFFu, 1},
      {"-99999999999", INT32_MIN, 0xFFFFFFFFu, 1},
      {"0x1FFFFFFFF", 0, 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    CDataReader reader;
    // Three copies of the text feed the three number reads, and "end" after them proves that each
    // read left the cursor on the next field whatever it made of the digits.
    reader.OpenText(std::string(c.text) + "," + c.text + "," + c.text + ",end");
    // The defaults -5 and 5 stand in no row, so a read that wrongly fell back on its default would
    // show. A field with text but no number, such as "abc", gives 0 and not the default.
    EXPECT_EQ(reader.ReadInt(-5), c.asInt) << c.text;
    EXPECT_EQ(reader.ReadUnsigned(5), c.asUnsigned) << c.text;
    EXPECT_EQ(reader.ReadBool(-5), c.asBool) << c.text;
    EXPECT_EQ(reader.ReadString(nullptr, true), "end") << c.text;
  }

  CDataReader reader;
  reader.OpenText("300, 1.5e2, -.25, 7x, nan");
  // ReadByte keeps the low eight bits and does not clamp: 300 - 256 = 44.
  EXPECT_EQ(reader.ReadByte(0), 44);
  EXPECT_EQ(reader.ReadFloat(0), 150.0f);
  EXPECT_EQ(reader.ReadFloat(0), -0.25f);
  // Digits before other characters still count, so 7x reads as 7.
  EXPECT_EQ(reader.ReadFloat(0), 7.0f);
}

TEST(DataReaderNumbers, ANumberSkipsToTheNextCommaNotToTheNextBlank) {
  CDataReader reader;
  // In word mode a blank ends a field, but a number read skips on to a comma. The 2 is therefore
  // passed over, and the second read meets the line end and gives its default.
  reader.OpenText("1 2\r\n");
  EXPECT_EQ(reader.ReadInt(-1), 1);
  EXPECT_EQ(reader.ReadInt(-1), -1);

  // The semicolon does not end a number field either: the skip after 5 passes ";6" and stops at
  // the comma, so the next value is 7.
  reader.OpenText("5;6, 7");
  EXPECT_EQ(reader.ReadInt(-1), 5);
  EXPECT_EQ(reader.ReadInt(-1), 7);

  // The comma inside the comment does not count as a separator. If it did, the second read would
  // start a field at "4" instead of giving the default.
  reader.OpenText("3 // a comment, 4\r\n5");
  EXPECT_EQ(reader.ReadInt(-1), 3);
  EXPECT_EQ(reader.ReadInt(-1), -1);

  // Blanks before the line end hold no number, and the next line is not read.
  for (int which = 0; which < 3; ++which) {
    reader.OpenText(" \t\r\n5");
    // The defaults are -1, 9 and -1, so a result of 0 means the field was taken as present but
    // without digits. This differs from a read that starts right at the line end, which gives the
    // default.
    const double value = which == 0 ? reader.ReadInt(-1) : which == 1 ? reader.ReadUnsigned(9) : reader.ReadFloat(-1);
    EXPECT_EQ(value, 0) << which;
    // The cursor must stay on the line break, since NextLine is what moves to the next line. A
    // number parser that skips all white space would run over it and return 5.
    EXPECT_EQ(*reader.cursor, '\r') << which;
  }
}

// The literals on the right are rounded to nearest by the compiler, so the reader has to round the
// same way although the program's mode truncates. The float nearest to 0.1 lies just above it, and
// a truncated parse would give its lower neighbour. 16777217 lies halfway between two floats and
// goes to the even one, 16777216.
TEST(DataReaderNumbers, FloatsReadTheSameUnderTheProgramsRoundingMode) {
  platform::SetGameFloatMode();
  CDataReader reader;
  reader.OpenText("0.622546, 0.1, 16777217");
  EXPECT_EQ(reader.ReadFloat(0), 0.622546f);
  EXPECT_EQ(reader.ReadFloat(0), 0.1f);
  EXPECT_EQ(reader.ReadFloat(0), 16777216.0f);
  // The rounding mode belongs to the thread and would carry over into later tests. Failed EXPECT
  // checks do not leave the function, so this line is still reached.
  std::fesetround(FE_TONEAREST);
}

// Each spelling is read twice: as a plain word followed by a number, and through FindKey from a
// second line. Both ways must leave the cursor on the 5, whatever stands between key and value.
TEST(DataReaderKeys, EqualsBlanksOrASeparatorAfterAKeyAreSkipped) {
  for (const char* line : {"key = 5", "key 5", "key=5", "key,5", "key;5", "key\t=\t5"}) {
    CDataReader reader;
    reader.OpenText(line);
    EXPECT_EQ(reader.ReadString(nullptr, true), "key") << line;
    EXPECT_EQ(reader.ReadInt(0), 5) << line;

    reader.OpenText(std::string("other 1\r\n") + line + "\r\n");
    ASSERT_NE(reader.FindKey("key", false, true, false), nullptr) << line;
    EXPECT_EQ(reader.ReadInt(0), 5) << line;
  }
}

TEST(DataReaderKeys, FindKeyMatchesPrefixesAtLineStartsOrAtAnyField) {
  CDataReader reader;
  // The second argument of FindKey chooses where the search starts: false goes back to the start
  // of the text, true goes on from the cursor. The third one limits matches to line starts.
  reader.OpenText("-port 80 -hostname alpha -host beta");
  ASSERT_NE(reader.FindKey("-host", false, false, false), nullptr);
  EXPECT_EQ(reader.ReadString(nullptr, true), "name");  // a longer word that begins with the key
  // The search goes on behind the match inside "-hostname", so it reaches the separate "-host".
  // With false it would find the same prefix again.
  ASSERT_NE(reader.FindKey("-host", true, false, false), nullptr);
  EXPECT_EQ(reader.ReadString(nullptr, true), "beta");
  ASSERT_NE(reader.FindKey("-port", false, false, false), nullptr);
  EXPECT_EQ(reader.ReadInt(0), 80);

  // With line starts alone, "key" after "a" does not count, the commented line is passed, and
  // leading blanks are allowed, so the value is 3. Without that limit the first line already
  // matches and gives 1.
  reader.OpenText("a key 1\r\n// key 2\r\n  key 3\r\n");
  ASSERT_NE(reader.FindKey("key", false, true, false), nullptr);
  EXPECT_EQ(reader.ReadInt(0), 3);
  ASSERT_NE(reader.FindKey("key", false, false, false), nullptr);
  EXPECT_EQ(reader.ReadInt(0), 1);

  // A failed search sets both flags and leaves the reader at the end of its data, so later reads
  // give their defaults until a new search or text moves it.
  EXPECT_EQ(reader.FindKey("absent", false, true, false), nullptr);
  EXPECT_EQ(reader.notFound, 1);
  EXPECT_EQ(reader.endOfData, 1);
  EXPECT_EQ(reader.ReadInt(9), 9);
}

TEST(DataReaderSections, SectionLinesAndTheirNumbers) {
  CDataReader reader;
  // The header forms differ on purpose: a comment before the first one, a tab or a blank before
  // the number, blanks between && and the name, and a header without a number.
  reader.OpenText("// header\r\n&&UNITS\t5, \r\nrow\r\n&&  TERRAIN 7,\r\n&&END\r\n");
  EXPECT_EQ(reader.FindSection(), "UNITS");
  EXPECT_EQ(reader.ReadInt(0), 5);
  reader.NextLine(false);
  EXPECT_EQ(reader.atSection, 0);
  EXPECT_EQ(reader.ReadString(nullptr, true), "row");
  // NextLine stops on a header and raises atSection without reading the name; the FindSection call
  // that follows takes that same line and does not look for a later one.
  reader.NextLine(false);
  EXPECT_EQ(reader.atSection, 1);
  EXPECT_EQ(reader.FindSection(), "TERRAIN");
  EXPECT_EQ(reader.ReadInt(0), 7);
  reader.NextLine(false);
  EXPECT_EQ(reader.FindSection(), "END");
  reader.NextLine(false);
  EXPECT_EQ(reader.endOfData, 1);
  // atSection is also set at the end of the data, so a loop that reads rows until atSection ends
  // there too, even when no header follows.
  EXPECT_EQ(reader.atSection, 1);
  EXPECT_EQ(reader.FindSection(), std::nullopt);
}

TEST(DataReaderLines, CrLfLfAndCrEachEndALineAndBlankLinesCount) {
  CDataReader reader;
  reader.OpenText("a\r\nb\nc\rd\r\n\r\n  e");
  std::vector<std::string> lines;
  // endOfData is set by the step past the last line and not by reading it, so "  e" is still
  // collected although no line break follows it.
  while (!reader.endOfData) {
    // The empty default keeps value() from throwing on the blank line, which must show up as "" in
    // the list.
    lines.push_back(reader.ReadString("", false).value());
    reader.NextLine(false);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST(DataReaderDirectives, SetResetAndTheFirstLineRule) {
  CDataReader reader;
  // One NextLine call runs the whole block of directives. The mask goes to 0x12, then #reset 2
  // leaves 0x10, and the unknown directive changes nothing. Had the first line been run as well,
  // the result would be 0x11.
  reader.OpenText("#set 1\r\n#set 0x12\r\n#reset 2\r\n#unknown 8\r\nvalue\r\n");
  reader.NextLine(false);  // the first line is passed over, not run
  EXPECT_EQ(reader.conditionMask, 0x10u);
  EXPECT_EQ(reader.ReadString(nullptr, true), "value");
}

TEST(DataReaderDirectives, IfsetSkipsUpToEndifsetUnlessTheMasksShareABit) {
  const std::string text =
      "start\r\n#ifset 4\r\nshown\r\n&&HIDDEN 1\r\n#set 8\r\n  #endifset\r\nafter\r\n";
  CDataReader reader;
  reader.OpenText(text);
  // The mask is 0 and shares no bit with 4, so everything up to #endifset is passed over. The
  // section header does not stop the skip, and #set 8 is not run, which the mask check below
  // confirms.
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "after");
  EXPECT_EQ(reader.conditionMask, 0u);

  reader.OpenText(text);
  // The mask has to be in place before NextLine, because that call evaluates the #ifset. 5 & 4 is
  // 4, so the block is shown.
  reader.conditionMask = 5;
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "shown");
  reader.NextLine(false);
  EXPECT_EQ(reader.atSection, 1);
  reader.NextLine(false);  // runs "set" and the empty "endifset"
  // The #set inside the shown block now takes effect: 5 | 8 = 13.
  EXPECT_EQ(reader.conditionMask, 13u);
  EXPECT_EQ(reader.ReadString(nullptr, true), "after");

  // Without an #endifset the skip runs to the end of the data and hides the header too. The mask
  // was 13, which shares bit 0 with 1, so the result also depends on OpenText clearing it.
  reader.OpenText("start\r\n#ifset 1\r\nnever\r\n&&NEVER 1\r\n");
  reader.NextLine(false);
  EXPECT_EQ(reader.endOfData, 1);
  EXPECT_EQ(reader.FindSection(), std::nullopt);
}

TEST(DataReaderDirectives, ReadingGoesOnAfterAMissingInclude) {
  CDataReader reader;
  // The include fails between a header and its row. One NextLine must still pass the directive and
  // land on the row, so a missing file costs no data of the outer text.
  reader.OpenText("&&A 1\r\n#include NoSuchFile.csv NoSuchFolder\\\r\nrow\r\n");
  ASSERT_EQ(reader.FindSection(), "A");
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "row");
}

TEST(DataReaderText, LengthCountsTheTerminatorAndTextIsWhole) {
  CDataReader reader;
  reader.OpenText("ab,c");
  // Four characters and the terminating NUL make 5, while Text() gives the four characters without
  // it.
  EXPECT_EQ(reader.length, 5u);
  EXPECT_EQ(reader.Text(), "ab,c");
  EXPECT_TRUE(reader.IsOpen());
  reader.Free();
  EXPECT_FALSE(reader.IsOpen());
  // After Free there is no text behind the cursor, so each read must notice this and give its
  // default. The last two calls return nothing to check; they just have to come back.
  EXPECT_EQ(reader.ReadInt(3), 3);
  EXPECT_EQ(reader.ReadString("d", true), "d");
  EXPECT_EQ(reader.FindKey("ab", false, true, false), nullptr);
  EXPECT_EQ(reader.FindSection(), std::nullopt);
  reader.SkipField(true);
  reader.NextLine(false);
}

// Every prefix of an awkward text, read with every operation, ends without a fault.
TEST(DataReaderRobustness, EveryPrefixOfAnAwkwardTextReadsToItsEnd) {
  // The pieces are cut-off forms: headers without names, directives without arguments, an open
  // quote, a prefix without digits and a lone CR. Cutting the text at each length puts the end of
  // the data inside each of them in turn.
  const std::string awkward =
      "&&\r\n&&X\r\n#\r\n#include\r\n#ifset\r\n\"open, 0x, -, 1e999, /, //\r\n&& Y 0x\r\n#endifset =\r\n,;=\t\"\r";
  // The bound includes length 0, the empty text, and the full size.
  for (size_t length = 0; length <= awkward.size(); ++length) {
    for (int pass = 0; pass < 3; ++pass) {
      CDataReader reader;
      reader.OpenText(awkward.substr(0, length));
      // The limit of 64 steps is above the number of lines in the text, so a reader that stops
      // moving forward ends the loop instead of hanging the test.
      for (int line = 0; line < 64 && !reader.endOfData; ++line) {
        switch (pass) {
          case 0:
            reader.ReadString(nullptr, line % 2 == 0);
            reader.ReadInt(0);
            reader.ReadUnsigned(0);
            reader.ReadFloat(0);
            reader.ReadBool(0);
            reader.NextLine(line % 3 == 0);
            break;
          case 1:
            // A break here would leave just the switch, so the counter is set to its limit to end
            // the loop.
            if (!reader.FindSection()) line = 64;
            break;
          default:
            reader.SkipField(true);
            if (!reader.FindKey("X", true, false, false)) line = 64;
            break;
        }
      }
    }
  }
}

}  // namespace data_reader_test
