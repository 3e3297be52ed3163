// The section registry: what its owners register is what a read fills, a slot registered again is
// taken over, each file gets its own record supplies, and sections nobody registered are passed
// over as unknown sections are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/schema_build.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "data/section_registry.h"

namespace section_registry_test {

using F = FieldType;

struct Row {
  std::string name;
  int32_t value = 0;
};

struct Keys {
  int32_t common = 0;
  int32_t typed = 0;
};

constexpr DataField kRowFields[] = {Column<Row, &Row::name>(F::kText), Column<Row, &Row::value>(F::kInt32),
                                    EndOfSchema()};
constexpr DataField kKeyFields[] = {Key<Keys, &Keys::common>("common", F::kInt32),
                                    Key<Keys, &Keys::typed>("typed", F::kInt32, 0, kExtraObjectTypeBase + 3),
                                    EndOfSchema()};

bool TypeFiveCarriesTypeThree(int32_t sectionNumber, int32_t keyType) {
  return sectionNumber == keyType || (sectionNumber == 5 && keyType == 3);
}

constexpr SectionDefinition kRows[] = {{2, "ROWS", kRowFields}, {4, "MORE", kRowFields}};
constexpr SectionDefinition kOtherRows[] = {{2, "OTHER", kRowFields}};
constexpr SectionDefinition kKeyed[] = {{3, "KEYS", kKeyFields, &TypeFiveCarriesTypeThree}};

// Every line is a new row of `rows`; counts the supplies made and the sections ended.
struct Rows {
  std::vector<Row> rows;
  int suppliesMade = 0;
  int sectionsEnded = 0;
};

class RowSupply : public SectionSupply {
 public:
  explicit RowSupply(Rows& target) : target_(target) { ++target_.suppliesMade; }
  void* BeginRecord(CSchemaReader&) override { return &target_.rows.emplace_back(); }
  void EndSection(CSchemaReader&) override { ++target_.sectionsEnded; }

 private:
  Rows& target_;
};

SectionRegistry::SupplyMaker RowsOf(Rows& target) {
  return [&target] { return std::make_unique<RowSupply>(target); };
}

void Read(const SectionRegistry& sections, const std::string& text, int firstSlot = 0, CDataReader* into = nullptr) {
  CDataReader local;
  CDataReader& reader = into != nullptr ? *into : local;
  reader.OpenText(text);
  reader.sections = &sections;
  ReadDataFileSections(reader, firstSlot);
}

TEST(SectionRegistry, KnowsWhatItsOwnersRegisteredAndNothingElse) {
  SectionRegistry sections;
  EXPECT_EQ(sections.FindSlot("END"), 0);
  EXPECT_EQ(sections.FindSlot("ROWS"), -1);
  EXPECT_TRUE(sections.Slots().empty());

  Rows rows;
  sections.Register(kRows, RowsOf(rows));
  EXPECT_EQ(sections.FindSlot("ROWS"), 2);
  EXPECT_EQ(sections.FindSlot("MORE"), 4);
  EXPECT_EQ(sections.FindSlot("rows"), -1);
  EXPECT_EQ(sections.FindSlot(""), -1);
  EXPECT_STREQ(sections.Keyword(4), "MORE");
  EXPECT_STREQ(sections.Keyword(3), "");  // a slot nobody registered
  EXPECT_STREQ(sections.Keyword(99), "");
  EXPECT_EQ(sections.Fields(2).data(), kRowFields);
  ASSERT_EQ(sections.Fields(3).size(), 1u);
  EXPECT_TRUE(sections.Fields(3).front().IsEnd());
  EXPECT_EQ(sections.Slots(), (std::vector<int>{2, 4}));

  // Registered again, the slot is taken over with its keyword and its records; the other stays.
  Rows other;
  sections.Register(kOtherRows, RowsOf(other));
  EXPECT_EQ(sections.FindSlot("ROWS"), -1);
  EXPECT_EQ(sections.FindSlot("OTHER"), 2);
  Read(sections, "&&OTHER 0\r\na, 1\r\n&&MORE 0\r\nb, 2\r\n");
  ASSERT_EQ(other.rows.size(), 1u);
  EXPECT_EQ(other.rows[0].name, "a");
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0].value, 2);
}

TEST(SectionRegistry, ASectionNobodyRegisteredIsPassedOverLikeAnUnknownOneWithItsDirectivesRun) {
  SectionRegistry sections;
  Rows rows;
  sections.Register(kRows, RowsOf(rows));
  const std::string text =
      "&&ROWS 0\r\na, 1\r\n&&KEYS 0\r\ncommon 5\r\n#set 4\r\nx, 9\r\n&&NOSUCH 0\r\n#set 1\r\ny, 8\r\n&&MORE 0\r\nb, 2\r\n";
  CDataReader reader;
  Read(sections, text, 0, &reader);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[1].name, "b");
  EXPECT_EQ(reader.conditionMask, 0x5u);

  // A text that starts inside a slot nobody registered reads no record there either.
  rows.rows.clear();
  Read(sections, "x, 1\r\n#set 2\r\n&&ROWS 0\r\nc, 3\r\n", 3, &reader);
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0].name, "c");
  EXPECT_EQ(reader.conditionMask, 0x2u);
}

TEST(SectionRegistry, EachFileGetsItsOwnSupplyMadeWhenItsFirstSectionIsRead) {
  SectionRegistry sections;
  Rows rows;
  sections.Register(kRows, RowsOf(rows));
  Read(sections, "&&NOSUCH 0\r\nx\r\n");
  EXPECT_EQ(rows.suppliesMade, 0);
  Read(sections, "&&ROWS 0\r\na\r\n&&MORE 0\r\nb\r\n&&ROWS 0\r\nc\r\n");
  EXPECT_EQ(rows.suppliesMade, 1);
  EXPECT_EQ(rows.sectionsEnded, 3);
  Read(sections, "&&MORE 0\r\nd\r\n");
  EXPECT_EQ(rows.suppliesMade, 2);
  EXPECT_EQ(rows.rows.size(), 4u);

  // Without a supply the sections are known but read nothing.
  SectionRegistry schemas;
  schemas.Register(kRows);
  EXPECT_EQ(schemas.FindSlot("ROWS"), 2);
  Read(schemas, "&&ROWS 0\r\ne, 5\r\n");
  EXPECT_EQ(rows.rows.size(), 4u);
}

TEST(SectionRegistry, AKeyedSectionsDefinitionSaysWhichTypesCarryWhichKeys) {
  SectionRegistry sections;
  sections.Register(kKeyed);
  const Keys keys{1, 2};
  const auto written = [&](int32_t type) {
    CDataWriter writer;
    writer.CreateText();
    CSchemaWriter(writer, sections).WriteSection(3, type, &keys);
    return writer.Text();
  };
  EXPECT_EQ(written(3), "&&KEYS\t3, \r\ncommon\t1, \r\ntyped\t2, \r\n");
  EXPECT_EQ(written(5), "&&KEYS\t5, \r\ncommon\t1, \r\ntyped\t2, \r\n");
  EXPECT_EQ(written(4), "&&KEYS\t4, \r\ncommon\t1, \r\n");
  // Without a rule a record carries the keys of its own type only.
  EXPECT_TRUE(SectionRegistry().CarriesKeysOf(3, 3, 3));
  EXPECT_FALSE(SectionRegistry().CarriesKeysOf(3, 5, 3));
}

}  // namespace section_registry_test
