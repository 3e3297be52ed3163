// The writer's output and its round trips through the reader.
#include "data/data_writer.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/data_reader.h"
#include "support/scoped_current_folder.h"
#include "platform/float_mode.h"
#include "platform/float_text.h"
#include "support/temp_folder.h"

namespace data_writer_test {

// The limits of each type are here because sign and width errors show there: 128 and 255 fail if a
// byte is taken as signed, and 0x80000000 fails if an unsigned value passes through a signed one.
const int32_t kInts[] = {INT32_MIN, -1, 0, 1, 123456, INT32_MAX};
const uint8_t kBytes[] = {0, 1, 127, 128, 255};
const uint32_t kUnsigned[] = {0, 7, 0x1F, 65535, 0x80000000u, 0xFFFFFFFFu};
const float kFloats[] = {0.0f,        -0.0f,         1e-7f,  -4e-7f,    0.622546f, -123.456789f, 0.1f,
                         1.0f / 3.0f, 16777216.0f,   1e10f,  -2.5e-38f, 3.4e38f,   -3.4e38f,
                         std::numeric_limits<float>::infinity()};
// A null text and an empty one stand side by side because they must stay different in the file:
// the first is an empty field, the second a pair of quotes. The others hold separators, outer
// blanks, a tab, comment slashes, a byte above 0x7F and a long run.
const std::vector<std::optional<std::string>> kTexts = {
    std::nullopt, "", "plain", "a, b; c = d", "  spaced  ", "tab\there", "//not a comment", "caf\xe9",
    std::string(2000, 'x'),
};

// Floats are written and read under the program's truncating mode.
class DataWriterTest : public testing::Test {
 protected:
  void SetUp() override { platform::SetGameFloatMode(); }
  void TearDown() override { std::fesetround(FE_TONEAREST); }
};

// Writes one keyed line for each value type. ExpectEveryType reads the lines back in exactly this
// order, so a change here needs the same change there.
void WriteEveryType(CDataWriter& writer) {
  writer.WriteSectionHeader("&&UNITS", -3);
  writer.WriteKey("ints");
  for (int32_t v : kInts) writer.WriteInt(v);
  writer.EndLine();
  writer.WriteKey("bytes");
  for (uint8_t v : kBytes) writer.WriteByte(v);
  writer.EndLine();
  writer.WriteKey("hex");
  for (uint32_t v : kUnsigned) writer.WriteUnsigned(v, true);
  writer.EndLine();
  writer.WriteKey("decimal");
  for (uint32_t v : kUnsigned) writer.WriteUnsigned(v, false);
  writer.EndLine();
  writer.WriteKey("floats");
  for (float v : kFloats) writer.WriteFloat(v);
  writer.EndLine();
  writer.WriteKey("bools");
  // Any nonzero value is written as 1, so 8, 0, -1, 1 come back as 1, 0, 1, 1.
  for (int32_t v : {8, 0, -1, 1}) writer.WriteBool(v);
  writer.EndLine();
  writer.WriteKey("texts");
  for (const auto& text : kTexts) {
    if (text) writer.WriteString(*text);
    else writer.WriteString(static_cast<const char*>(nullptr));
  }
  writer.EndLine();
  writer.WriteSectionHeader("&&END", 0);
}

void ExpectEveryType(CDataReader& reader) {
  // ASSERT leaves just this helper and not the calling test, so a missing header skips the reads
  // below but not what the caller does next.
  ASSERT_EQ(reader.FindSection(), "UNITS");
  EXPECT_EQ(reader.ReadInt(0), -3);
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "ints");
  // 42 is in none of the value lists, so a field that went missing and gave its default cannot
  // pass for a value that was read.
  for (int32_t v : kInts) EXPECT_EQ(reader.ReadInt(42), v);
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "bytes");
  for (uint8_t v : kBytes) EXPECT_EQ(reader.ReadByte(42), v);
  reader.NextLine(false);
  // ReadUnsigned reads both lines, since the 0x that the hex form carries tells it the base.
  for (const char* key : {"hex", "decimal"}) {
    EXPECT_EQ(reader.ReadString(nullptr, true), key);
    for (uint32_t v : kUnsigned) EXPECT_EQ(reader.ReadUnsigned(42), v) << key;
    reader.NextLine(false);
  }
  EXPECT_EQ(reader.ReadString(nullptr, true), "floats");
  for (float v : kFloats) {
    // A float keeps six decimals in the file, so 1e-7 cannot come back as itself. The read value
    // is compared with what the written text means, and must then format to that same text again,
    // so saving a second time changes nothing.
    const std::string sixDecimals = platform::FormatFixed(v, 6);
    const float read = reader.ReadFloat(42);
    EXPECT_EQ(read, platform::ParseFloat(sixDecimals)) << sixDecimals;
    EXPECT_EQ(platform::FormatFixed(read, 6), sixDecimals);
  }
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "bools");
  for (int32_t v : {1, 0, 1, 1}) EXPECT_EQ(reader.ReadBool(42), v);
  reader.NextLine(false);
  EXPECT_EQ(reader.ReadString(nullptr, true), "texts");
  // The null default turns the unquoted empty field back into nullopt, while "" comes back as an
  // empty text.
  for (const auto& text : kTexts) EXPECT_EQ(reader.ReadString(nullptr, false), text);
  reader.NextLine(false);
  EXPECT_EQ(reader.FindSection(), "END");
}

TEST_F(DataWriterTest, EveryValueTypeRoundTripsThroughAText) {
  CDataWriter writer;
  writer.CreateText();
  WriteEveryType(writer);
  CDataReader reader;
  reader.OpenText(writer.Text());
  ExpectEveryType(reader);
}

TEST_F(DataWriterTest, ValuesAreWrittenInTheFileFormat) {
  CDataWriter writer;
  writer.CreateText();
  writer.WriteSectionHeader("&&UNITS", 3);
  writer.WriteKey("k");
  writer.WriteInt(-5);
  writer.WriteByte(200);
  writer.WriteUnsigned(0xABCDEF, true);
  writer.WriteUnsigned(7, false);
  writer.WriteFloat(1.5f);
  writer.WriteFloat(1e-7f);
  writer.WriteBool(8);
  writer.WriteString("a b");
  writer.WriteString("");
  writer.WriteString(static_cast<const char*>(nullptr));
  writer.EndLine();
  // Each value is followed by a comma and a blank, the last one too, and a key by a tab. The null
  // text adds nothing but its separator, 1e-7 is cut to 0.000000, and 8 as a bool becomes 1.
  EXPECT_EQ(writer.Text(), "&&UNITS\t3, \r\nk\t-5, 200, 0xABCDEF, 7, 1.500000, 0.000000, 1, \"a b\", \"\", , \r\n");
}

// A text holding double quotes goes unquoted where the reader takes it as it stands; one that no form
// gives back (a line break or NUL in it, or quotes the reader cannot take unquoted) is refused.
TEST_F(DataWriterTest, ATextWithQuotesIsWrittenAsItStandsOrRefusedWithATrace) {
  // The explicit length of 10 keeps the NUL and what follows it; without it the text would end
  // after "nul".
  const std::string withNul("nul\0inside", 10);
  const struct {
    std::string text;
    const char* written;  // null: refused
  } cases[] = {
      {"say \"hi\"", "say \"hi\", 5, "},
      {"a\"\"b", "a\"\"b, 5, "},
      {"5\"/38 gun", nullptr},  // the field skip would take the rest of the line
      {"\"quoted\"", nullptr},  // read as a quoted field
      {"x, \"y\"", nullptr},    // the comma would end it
      {"//\"a\"", nullptr},     // a comment
      {"a \"b\" // c", nullptr},
      {" \"lead\"", nullptr},  // the blank would be passed
      {"#\"x\"", nullptr},     // a directive at a line's start
      {"two\r\nlines", nullptr},
      {"lf\n", nullptr},
      {withNul, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CDataWriter writer;
    writer.CreateText();
    testing::internal::CaptureStderr();
    // In say "hi" the quotes pair up, so the reader's skip closes the run and finds the comma. In
    // 5"/38 gun the quote stays open and the skip would swallow the 5 written next, so the text is
    // refused.
    EXPECT_EQ(writer.WriteString(c.text), c.written != nullptr);
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(trace.find("VT: data file text") != std::string::npos, c.written == nullptr) << trace;
    writer.WriteInt(5);
    // A refused text still writes its separator. The value after it stays in the second field, so
    // a reader that counts fields is not shifted.
    EXPECT_EQ(writer.Text(), c.written != nullptr ? c.written : ", 5, ");

    CDataReader reader;
    reader.OpenText(writer.Text());
    EXPECT_EQ(reader.ReadString(nullptr, false),
              c.written != nullptr ? std::optional<std::string>(c.text) : std::nullopt);
    EXPECT_EQ(reader.ReadInt(0), 5);
  }
}

// Whatever text the reader gives, in either mode, the writer writes in a form that reads back as the
// same text with the next field where it was, or refuses it when no form could.
TEST_F(DataWriterTest, EveryTextTheReaderGivesIsWrittenBackAsItselfOrRefused) {
  const char* lines[] = {"ab\"cd, x", "\"a\"tail, b\"c", " padded , k=v w; z", "a/b, \"open  ",     "x\t\"\"y\", \"q",
                         "// none",   "\"a//b\", c//d",  "5\"/38 gun",         "say \"hi\" now, z", "a\"b\"c d=e; f"};
  testing::internal::CaptureStderr();
  int refused = 0, unquoted = 0;
  for (const char* line : lines) {
    // The texts come from the reader itself, so the table covers what loading and saving a file
    // can really meet. Both modes are used because they cut the same line into different texts.
    for (bool wordMode : {false, true}) {
      CDataReader reader;
      reader.OpenText(line);
      // Six reads are more than these lines have fields; the reads past the end give nullopt and
      // are passed over.
      for (int field = 0; field < 6; ++field) {
        const std::optional<std::string> text = reader.ReadString(nullptr, wordMode);
        if (!text) continue;
        const TextForm form = WrittenTextForm(*text);
        CDataWriter writer;
        writer.CreateText();
        EXPECT_EQ(writer.WriteString(*text), form != TextForm::kNone);
        writer.WriteInt(7);
        CDataReader again;
        again.OpenText(writer.Text());
        const std::optional<std::string> back = again.ReadString(nullptr, wordMode);
        if (form == TextForm::kNone) {
          ++refused;
          // Blanks, commas and comment slashes can be put between quotes, so a text that came from
          // a single line should fail to be written just because of a quote inside it.
          EXPECT_NE(text->find('"'), std::string::npos) << "only quotes can make a read text unwritable";
        } else {
          unquoted += form == TextForm::kUnquoted;
          EXPECT_EQ(back, text) << line << " word mode " << wordMode;
        }
        // This holds for refused texts as well, since they leave an empty field behind.
        EXPECT_EQ(again.ReadInt(0), 7) << line << " word mode " << wordMode;
      }
    }
  }
  testing::internal::GetCapturedStderr();
  // Without these two checks the test would still pass if no line led to a refusal or to the
  // unquoted form.
  EXPECT_GT(refused, 0);
  EXPECT_GT(unquoted, 0);
}

TEST_F(DataWriterTest, NotANumberReadsBackAsNotANumber) {
  CDataWriter writer;
  writer.CreateText();
  writer.WriteFloat(std::numeric_limits<float>::quiet_NaN());
  writer.WriteInt(1);
  CDataReader reader;
  reader.OpenText(writer.Text());
  // NaN compares unequal even to itself, so EXPECT_EQ cannot be used here. The 1 after it shows
  // that the written form does not disturb the next field.
  EXPECT_TRUE(std::isnan(reader.ReadFloat(0)));
  EXPECT_EQ(reader.ReadInt(0), 1);
}

class DataWriterFileTest : public DataWriterTest {
 protected:
  // current_ needs the path of folder_, which works because members are built in the order of
  // their declaration. They end in reverse order, so current_ is gone before the folder is.
  DataWriterFileTest() : current_(folder_.path()) { std::filesystem::create_directory(folder_.path() / "data"); }

  std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the CR, LF and NUL bytes as they are stored; the tests compare them
    // exactly.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  size_t FileCount() {
    // Counts the entries in the data folder, so that a working file left beside the target would
    // be noticed.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_.path() / "data"), {}));
  }

  TempFolder folder_;
  ScopedCurrentFolder current_;
};

TEST_F(DataWriterFileTest, AClosedFileEndsWithCrLfNulAndReadsBackWhole) {
  CDataWriter text;
  text.CreateText();
  WriteEveryType(text);

  CDataWriter writer;
  // The folder on disk is "data", while the writer asks for "DATA\" and the reader below for
  // "Data\", "out" and ".csv". Letter case and the backslash must not matter on either side.
  ASSERT_EQ(writer.Create("Out", "DATA\\", ".CSV"), kResultOk);
  WriteEveryType(writer);
  ASSERT_EQ(writer.Close(), kResultOk);

  const std::string bytes = FileBytes(folder_.path() / "data" / "Out.CSV");
  // The length of 3 keeps the NUL in the expected ending. Otherwise the content equals what the
  // same calls write to a text in memory.
  EXPECT_EQ(bytes, text.Text() + std::string("\r\n\0", 3));
  EXPECT_EQ(FileCount(), 1u);

  CDataReader reader;
  ASSERT_EQ(reader.OpenFile("out", "Data\\", ".csv"), kResultOk);
  EXPECT_EQ(reader.length, bytes.size());
  EXPECT_EQ(reader.Text(), bytes.substr(0, bytes.size() - 1));  // only the NUL is dropped
  ExpectEveryType(reader);
}

TEST_F(DataWriterFileTest, ALargeFileIsWrittenWhole) {
  CDataWriter writer;
  ASSERT_EQ(writer.Create("Big", "data\\", ".CSV"), kResultOk);
  // The lines add up to 438,890 bytes: 238,890 digits and four more bytes for each line's comma,
  // blank and line break. A buffer that is flushed in part or too late would lose some of them.
  for (int32_t i = 0; i < 50000; ++i) {
    writer.WriteInt(i);
    writer.EndLine();
  }
  ASSERT_EQ(writer.Close(), kResultOk);
  CDataReader reader;
  ASSERT_EQ(reader.OpenFile("Big", "data\\", ".CSV"), kResultOk);
  for (int32_t i = 0; i < 50000; ++i) {
    // ASSERT stops at the first wrong line, which keeps one lost line from giving thousands of
    // messages.
    ASSERT_EQ(reader.ReadInt(-1), i);
    reader.NextLine(true);
  }
  EXPECT_EQ(reader.endOfData, 0);  // the empty line that Close adds
  reader.NextLine(true);
  EXPECT_EQ(reader.endOfData, 1);
}

TEST_F(DataWriterFileTest, AFileThatCannotBeCreatedDropsItsWritesAndReportsFailure) {
  CDataWriter writer;
  EXPECT_EQ(writer.Create("Out", "NoSuchFolder\\", ".CSV"), kResultFail);
  // Writing after a failed Create has to be harmless, so callers may check just the result of
  // Close, which repeats the failure.
  writer.WriteInt(1);
  writer.EndLine();
  EXPECT_EQ(writer.Close(), kResultFail);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "NoSuchFolder"));
}

TEST_F(DataWriterFileTest, AnUnclosedFileLeavesItsTargetAsItWas) {
  // The temporary stream is closed at the end of this statement, so "old" is on disk before the
  // writer starts.
  std::ofstream(folder_.path() / "data" / "Keep.INI", std::ios::binary) << "old";
  {
    CDataWriter writer;
    // Without a third argument the extension is .INI, so this writer aims at the file made above.
    // It goes out of scope without Close, and the old content must stay and no second file remain.
    ASSERT_EQ(writer.Create("Keep", "data\\"), kResultOk);
    writer.WriteInt(1);
  }
  EXPECT_EQ(FileBytes(folder_.path() / "data" / "Keep.INI"), "old");
  EXPECT_EQ(FileCount(), 1u);
}

}  // namespace data_writer_test
