// The section reader and writer over a small catalogue of their own: each way of supplying records
// (a fixed record, a counter, a first column, the section number), keyed and positional lines,
// continuations, runs, defaults for short lines, refusals, and a written text that reads back equal.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/schema_build.h"
#include "data/schema_reader.h"
#include "data/schema_writer.h"

namespace schema_engine_test {

struct Settings {
  int16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  std::string title;
  std::array<int32_t, 3> levels{};
  uint32_t flags = 0;

  bool operator==(const Settings&) const = default;
};

struct Row {
  std::string name;
  std::array<int32_t, 2> values{};
  float factor = 0;
  uint16_t code = 0;
  uint32_t mask = 0;
  uint32_t bits = 0;

  bool operator==(const Row&) const = default;
};

using F = FieldType;

constexpr DataField kSettingsFields[] = {
    Key<Settings, &Settings::year>("date:", F::kInt16),
    Column<Settings, &Settings::month>(F::kUInt8),
    Column<Settings, &Settings::day>(F::kUInt8),
    Key<Settings, &Settings::title>("title:", F::kText),
    Key<Settings, &Settings::levels>("levels:", F::kInt32, 3),
    Key<Settings, &Settings::flags>("visible:", F::kFlag, 0, 0x4),
    Key<Settings, &Settings::flags>("modes:", F::kFlag, 4, 0x10),
    EndOfSchema()};

constexpr DataField kRowFields[] = {Column<Row, &Row::name>(F::kText),  Column<Row, &Row::values>(F::kInt32, 2),
                                    Column<Row, &Row::factor>(F::kFloat), Column<Row, &Row::code>(F::kUInt16),
                                    Column<Row, &Row::mask>(F::kUInt32),  Column<Row, &Row::bits>(F::kFlag, 0, 0x1),
                                    Column<Row, &Row::bits>(F::kFlag, 0, 0x2), EndOfSchema()};

constexpr DataField kNoFields[] = {EndOfSchema()};

// Slot 1: one fixed record; 2: rows in line order; 3: rows by their first column 1..4; 4: one
// record per section number 0..1.
class TestCatalogue : public SchemaCatalogue {
 public:
  static constexpr const char* kKeywords[] = {"END", "SETTINGS", "ROWS", "NUMBERED", "GROUP"};

  int FindSlot(std::string_view keyword) const override {
    for (int slot = 0; slot < 5; ++slot)
      if (keyword == kKeywords[slot]) return slot;
    return -1;
  }
  const char* Keyword(int slot) const override { return kKeywords[slot]; }
  std::span<const DataField> Fields(int slot) const override {
    if (slot == 1 || slot == 4) return kSettingsFields;
    if (slot == 2 || slot == 3) return kRowFields;
    return kNoFields;
  }
  ResultCode OnSectionStep(CSchemaReader& holder, SectionStep step) override {
    if (step == SectionStep::kEndSection) ++sectionsEnded;
    if (step != SectionStep::kBeginRecord) return kResultOk;
    holder.record = nullptr;
    switch (holder.slot) {
      case 1:
        holder.record = &settings;
        break;
      case 2:
        if (holder.recordIndex < static_cast<int32_t>(rows.size())) holder.record = &rows[holder.recordIndex++];
        break;
      case 3: {
        const int32_t index = holder.reader->ReadInt(-1);
        if (index >= 1 && index <= 4) holder.record = &numbered[index];
        break;
      }
      case 4:
        if (holder.sectionNumber >= 0 && holder.sectionNumber <= 1) holder.record = &groups[holder.sectionNumber];
        break;
    }
    return holder.record != nullptr ? kResultOk : kResultFail;
  }

  Settings settings;
  std::array<Row, 4> rows;
  std::array<Row, 5> numbered;
  std::array<Settings, 2> groups;
  int sectionsEnded = 0;
};

TestCatalogue ReadFixture() {
  CDataReader reader;
  EXPECT_EQ(reader.OpenFile("Engine", VT_FIXTURE_DIR "/data/schemas/", ".txt"), kResultOk);
  TestCatalogue catalogue;
  CSchemaReader(reader, catalogue).ReadFile();
  return catalogue;
}

TEST(SchemaEngine, AFixedRecordTakesKeysContinuationsRunsAndFlags) {
  const TestCatalogue read = ReadFixture();
  const Settings& settings = read.settings;
  EXPECT_EQ(settings.year, 1939);  // a key and its two continuation entries on one line
  EXPECT_EQ(settings.month, 9);
  EXPECT_EQ(settings.day, 1);
  // The key without its colon and the unknown key change nothing; the unknown section is passed
  // over with its lines.
  EXPECT_EQ(settings.title, "Opening, act 1");
  // The second, shorter "levels:" line sets the elements it does not give to 0.
  EXPECT_EQ(settings.levels, (std::array<int32_t, 3>{8, 0, 0}));
  // "visible:" sets 0x4; "modes:" is a run of four bits from 0x10.
  EXPECT_EQ(settings.flags, 0x4u | 0x10u | 0x40u | 0x80u);
}

TEST(SchemaEngine, CounterSectionsTakeEveryLineAndRefuseRowsPastTheTable) {
  const TestCatalogue read = ReadFixture();
  EXPECT_EQ(read.rows[0], (Row{"alpha", {1, 2}, 1.5f, 7, 0x1F, 0x1}));
  EXPECT_EQ(read.rows[1], Row{});  // the comment line
  EXPECT_EQ(read.rows[2], Row{});  // the blank line
  EXPECT_EQ(read.rows[3], (Row{"delta", {-4, 0}, 0.0f, 0, 0, 0}));
  // "epsilon" was a fifth row of a four-row table: refused without a write.
}

TEST(SchemaEngine, FirstColumnSectionsSkipLinesWithoutAValidIndex) {
  const TestCatalogue read = ReadFixture();
  EXPECT_EQ(read.numbered[2], (Row{"two", {20, 21}, 0.5f, 0, 0, 0}));
  EXPECT_EQ(read.numbered[4].name, "four");
  EXPECT_EQ(read.numbered[0], Row{});  // index 0 is out of range; 9 as well
  EXPECT_EQ(read.numbered[1], Row{});
  EXPECT_EQ(read.numbered[3], Row{});
}

TEST(SchemaEngine, SectionNumbersChooseRecordsAndEndClosesASection) {
  const TestCatalogue read = ReadFixture();
  EXPECT_EQ(read.groups[1].title, "second group");
  EXPECT_EQ(read.groups[0].title, "");
  // Group 2 has no record (its lines are passed over) and the line after "&&END" is outside any
  // section: neither reached the settings.
  EXPECT_EQ(read.settings.title, "Opening, act 1");
  // Ended: SETTINGS, ROWS, NUMBERED and both GROUP sections (one without a record); JUNK and END
  // open no section.
  EXPECT_EQ(read.sectionsEnded, 5);
}

TEST(SchemaEngine, TheWriterWritesWhatTheReaderReadsBack) {
  TestCatalogue original = ReadFixture();
  original.rows[1].name = "text, with a comma; and = signs";
  original.rows[2].factor = -0.125f;
  original.groups[0].flags = 0xF0;

  CDataWriter writer;
  writer.CreateText();
  CSchemaWriter out(writer, original);
  out.WriteSection(1, 0, &original.settings);
  out.WriteHeader(2, 0);
  for (const Row& row : original.rows) out.WriteRecordLine(2, &row);
  out.WriteHeader(3, 0);
  for (int index = 1; index <= 4; ++index) out.WriteRecordLine(3, &original.numbered[index], index);
  for (int group = 0; group < 2; ++group) out.WriteSection(4, group, &original.groups[group]);

  CDataReader reader;
  reader.OpenText(writer.Text());
  TestCatalogue copy;
  CSchemaReader(reader, copy).ReadFile();
  EXPECT_EQ(copy.settings, original.settings);
  EXPECT_EQ(copy.rows, original.rows);
  EXPECT_EQ(copy.numbered, original.numbered);
  EXPECT_EQ(copy.groups, original.groups);
  EXPECT_NE(writer.Text().find("date:\t1939, 9, 1, \r\n"), std::string::npos) << writer.Text();
  EXPECT_NE(writer.Text().find("modes:\t1, 0, 1, 1, \r\n"), std::string::npos) << writer.Text();
}

TEST(SchemaEngine, ATextThatBeginsInsideASectionNeedsNoHeader) {
  CDataReader reader;
  reader.OpenText("title: \"no header\"\r\n&&GROUP 0\r\ntitle: \"then a section\"\r\n");
  TestCatalogue catalogue;
  CSchemaReader(reader, catalogue, 1).ReadFile();
  EXPECT_EQ(catalogue.settings.title, "no header");
  EXPECT_EQ(catalogue.groups[0].title, "then a section");
}

}  // namespace schema_engine_test
