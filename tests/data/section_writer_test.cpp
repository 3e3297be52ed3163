// Writing game sections back: a screen with objects of several classes (each written with the keys
// of its class, its owner by name) and the world's units as order-of-battle sections.
#include <gtest/gtest.h>

#include <string>

#include "data/data_reader.h"
#include "data/data_tables.h"
#include "data/data_writer.h"
#include "data/game_options.h"
#include "data/game_sections.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "data/unit_section_writer.h"
#include "world/world.h"

namespace {

void ReadInto(const DataTargets& targets, const std::string& text) {
  CDataReader reader;
  reader.OpenText(text);
  reader.targets = &targets;
  ReadDataFileSections(reader, 0);
}

TEST(SectionWriter, AScreenReadsBackWithTheKeysOfEachObjectsClass) {
  DataTables tables;
  auto screen = std::make_unique<HapRecord>();
  screen->name = "MAIN";
  screen->hapFlags = 0x8;
  screen->buildNotes = "notes";
  for (int type : {gui_type::kEdit, gui_type::kSlideBar, gui_type::kWordList}) {
    auto object = CreateGuiObjectRecord(type);
    object->name = "object " + std::to_string(type);
    object->owner.hap = screen.get();
    object->rect = {1, 2, 3, type};
    object->text.text = "typed";
    object->text.editFlags = 0x40;
    object->bitmapStyles = {5, 6};
    object->currentFrame = 9;
    object->slideBar.tabSize = 0.25f;
    object->listBox.headerHap = "HEADER";
    screen->objects.push_back(std::move(object));
  }

  CDataWriter writer;
  writer.CreateText();
  GameSections sections{DataTargets{}};
  CSchemaWriter out(writer, sections);
  out.WriteSection(section_slot::kHaps, 0, screen.get());
  for (const auto& object : screen->objects) out.WriteSection(section_slot::kHapob, object->type, object.get());

  DataTargets targets;
  targets.tables = &tables;
  ReadInto(targets, writer.Text());
  ASSERT_EQ(tables.screens.size(), 1u);
  const HapRecord& read = *tables.screens[0];
  EXPECT_EQ(read.hapFlags, 0x8u);
  ASSERT_EQ(read.objects.size(), 3u);

  const GuiObjectRecord& edit = *read.objects[0];
  EXPECT_EQ(edit.owner.hap, &read);
  EXPECT_EQ(edit.text.text, "typed");  // edit fields carry the text objects' keys
  EXPECT_EQ(edit.text.editFlags, 0x40u);
  EXPECT_EQ(edit.bitmapStyles[0], 0);

  const GuiObjectRecord& slideBar = *read.objects[1];
  EXPECT_EQ(slideBar.bitmapStyles[1], 6);
  EXPECT_FLOAT_EQ(slideBar.slideBar.tabSize, 0.25f);
  EXPECT_EQ(slideBar.currentFrame, 0);  // a key of bitmaps only
  EXPECT_EQ(slideBar.text.text, "");

  const GuiObjectRecord& wordList = *read.objects[2];
  EXPECT_EQ(wordList.listBox.headerHap, "HEADER");  // word lists carry the list boxes' keys
  EXPECT_EQ(wordList.rect[3], gui_type::kWordList);
  EXPECT_EQ(writer.Text().find("currframe"), std::string::npos);
  EXPECT_NE(writer.Text().find("hapname\t\"MAIN\", "), std::string::npos);
}

TEST(SectionWriter, UnitsAreWrittenAsOrderOfBattleWithTheirPositions) {
  CWorld world;
  world.Reset();
  world.AllocateMap(30, 30, 0);
  auto add = [&](uint16_t type, int16_t column, int16_t row, uint32_t flags, float strength) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = 0x800000u | type;
    unit->rec.typeNumber = type;
    unit->rec.column = column;
    unit->rec.row = row;
    unit->rec.flags = flags;
    unit->rec.strength = strength;
    unit->rec.counters[2] = 7;
    world.AddUnit(std::move(unit));
  };
  add(11, 4, 5, 0, 2.5f);
  add(12, 6, 7, unit_flags::kStructure, 1.0f);
  add(13, 8, 9, unit_flags::kDead, 1.0f);  // dead units are not written

  CDataWriter writer;
  writer.CreateText();
  GameSections sections{DataTargets{}};
  CSchemaWriter out(writer, sections);
  WriteUnitSection(out, world, section_slot::kOob, 2);
  WriteUnitSection(out, world, section_slot::kOof, 2);
  const std::string& text = writer.Text();
  EXPECT_NE(text.find("&&OOB\t2, \r\n11, 4, 5, \"X:004 Y:005\", "), std::string::npos) << text;
  EXPECT_NE(text.find("&&OOF\t2, \r\n12, 6, 7, \"X:006 Y:007\", "), std::string::npos) << text;
  EXPECT_EQ(text.find("13, 8, 9"), std::string::npos);

  CWorld copy;
  copy.Reset();
  copy.AllocateMap(30, 30, 0);
  DataTables tables;
  DataTargets targets{&copy, nullptr, &tables};
  ReadInto(targets, text);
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

}  // namespace
