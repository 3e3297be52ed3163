// The world's units written as order-of-battle sections and read back as the same units.
#include "units/unit_section_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "sim/simulation_sections.h"
#include "units/unit_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace unit_section_writer_test {

// One field unit, one structure and one dead unit go out through two section slots. The text is
// checked first and then loaded into an empty world, so an error in writing can be told from one
// in reading.
TEST(UnitSectionWriter, UnitsAreWrittenAsOrderOfBattleWithTheirPositions) {
  CWorld world;
  world.Reset();
  world.AllocateMap(30, 30, 0);
  auto add = [&](uint16_t type, int16_t column, int16_t row, uint32_t flags, float strength) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = 0x800000u | type;
    // The type number fills the low bits of the id, so type 11 gets 0x80000B and the three ids
    // stay distinct.
    unit->rec.typeNumber = type;
    unit->rec.column = column;
    unit->rec.row = row;
    unit->rec.flags = flags;
    unit->rec.strength = strength;
    unit->rec.counters[2] = 7;
    unit->rec.owner = 2;
    world.AddUnit(std::move(unit));
  };
  add(11, 4, 5, 0, 2.5f);
  add(12, 6, 7, unit_flags::kStructure, 1.0f);
  add(13, 8, 9, unit_flags::kDead, 1.0f);  // dead units are not written

  CDataWriter writer;
  writer.CreateText();
  SectionRegistry schemas;
  schemas.Register(UnitSectionDefinitions());
  CSchemaWriter out(writer, schemas);
  // Both calls get the same world; the slot decides which units come out: type 11 under OOB, the
  // structure of type 12 under OOF.
  WriteUnitSections(out, world, section_slot::kOob);
  WriteUnitSections(out, world, section_slot::kOof);
  const std::string& text = writer.Text();
  EXPECT_NE(text.find("&&OOB\t2, \r\n11, 4, 5, \"X:004 Y:005\", "), std::string::npos) << text;
  EXPECT_NE(text.find("&&OOF\t2, \r\n12, 6, 7, , "), std::string::npos) << text;  // a hex without a name
  EXPECT_EQ(text.find("13, 8, 9"), std::string::npos);

  CWorld copy;
  copy.Reset();
  copy.AllocateMap(30, 30, 0);
  SimulationTables tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {&copy, &tables});
  CDataReader reader;
  reader.OpenText(text);
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
  // Three units went in and the dead one was dropped, which leaves two. A mismatch has to stop the
  // test here, because the checks for each unit below would pass unnoticed on an empty world.
  ASSERT_EQ(copy.UnitCount(), 2u);
  copy.ForEachUnit([](CUnitList& unit) {
    EXPECT_EQ(unit.rec.owner, 2);
    if (unit.rec.typeNumber == 11) {
      EXPECT_FLOAT_EQ(unit.rec.strength, 2.5f);
    } else {
      EXPECT_EQ(unit.rec.counters[2], 7);
    }
    return true;
  });
}

}  // namespace unit_section_writer_test
