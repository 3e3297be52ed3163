// Writing game sections back: a screen with objects of several classes (each written with the keys
// of its class, its owner by name) and the world's units as order-of-battle sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_reader.h"
#include "sim/simulation_tables.h"
#include "data/data_writer.h"
#include "data/game_options.h"
#include "data/game_sections.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "units/unit_section_writer.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "world/world.h"

namespace {

// Reads the text from memory into the objects the targets point to. The reader is local and gets
// only the address of targets, so the results are found in those objects after the call.
void ReadInto(const DataTargets& targets, const std::string& text) {
  CDataReader reader;
  reader.OpenText(text);
  reader.targets = &targets;
  ReadDataFileSections(reader, 0);
}

// Builds a tree of three objects, writes it as text, reads the text into an empty screen list and
// compares. The edit field is the root, the slide bar and the word list are its children. Objects
// get values that belong to their class or its base, so a section written with another class's
// keys would lose them.
TEST(SectionWriter, AScreenReadsBackWithTheKeysOfEachObjectsClass) {
  ScreenList written;
  CHap screen(written, "MAIN");
  screen.hapFlags = 0x8;
  screen.buildNotes = "notes";
  std::vector<Cobjects*> objects;
  for (int type : {gui_type::kEdit, gui_type::kSlideBar, gui_type::kWordList}) {
    Cobjects* object = CreateGuiObject(type).release();
    object->name = "object " + std::to_string(type);
    object->owner.hap = &screen;
    object->rect = {1, 2, 3, type};
    // Numbers the objects 1, 2, 3 in creation order. sysPar names the parent by that number: 0 for
    // the root, 1 (the edit field) for the other two. This must agree with the SetRoot and
    // AddChild calls below.
    object->sysUse = static_cast<int16_t>(objects.size() + 1);
    object->sysPar = objects.empty() ? 0 : 1;
    // These casts do not exclude each other: the edit field is also a Cobstring and gets both text
    // and flags, and the word list is reached through its base Coblistbox.
    if (auto* text = dynamic_cast<Cobstring*>(object)) text->text.text = "typed";
    if (auto* edit = dynamic_cast<Cobedit*>(object)) edit->editFlags = 0x40;
    if (auto* bar = dynamic_cast<Cobslidebar*>(object)) {
      bar->bitmapStyles = {5, 6};
      bar->tabSize = 0.25f;
    }
    if (auto* list = dynamic_cast<Coblistbox*>(object)) list->headerHap = "HEADER";
    if (objects.empty()) screen.SetRoot(object);
    else screen.root->AddChild(object);
    objects.push_back(object);
  }

  CDataWriter writer;
  writer.CreateText();
  GameSections sections{DataTargets{}};
  CSchemaWriter out(writer, sections);
  // The screen goes first, so that it exists by the time the objects naming it as their owner are
  // read.
  out.WriteSection(section_slot::kHaps, 0, static_cast<const HapRecord*>(&screen));
  for (const Cobjects* object : objects) out.WriteSection(section_slot::kHapob, object->type, object);

  ScreenList screens;
  DataTargets targets;
  targets.screens = &screens;
  ReadInto(targets, writer.Text());
  const CHap* read = screens.Find("MAIN");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->hapFlags, 0x8u);
  const auto* edit = dynamic_cast<const Cobedit*>(read->root);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->ChildCount(), 2);
  EXPECT_EQ(edit->Owner(), read);
  EXPECT_EQ(edit->text.text, "typed");  // edit fields carry the text objects' keys
  EXPECT_EQ(edit->editFlags, 0x40u);

  const auto* slideBar = dynamic_cast<const Cobslidebar*>(edit->FirstChild());
  ASSERT_NE(slideBar, nullptr);
  EXPECT_EQ(slideBar->bitmapStyles[1], 6);  // the slide bar's own "bitmapstyles", not the bitmaps'
  EXPECT_FLOAT_EQ(slideBar->tabSize, 0.25f);

  const auto* wordList = dynamic_cast<const Cobwordlist*>(edit->LastChild());
  ASSERT_NE(wordList, nullptr);
  EXPECT_EQ(wordList->headerHap, "HEADER");  // word lists carry the list boxes' keys
  // The fourth value was set to the object's type, so it differs between the three and shows that
  // this rectangle is the word list's own.
  EXPECT_EQ(wordList->rect[3], gui_type::kWordList);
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
    unit->rec.owner = 2;
    world.AddUnit(std::move(unit));
  };
  add(11, 4, 5, 0, 2.5f);
  add(12, 6, 7, unit_flags::kStructure, 1.0f);
  add(13, 8, 9, unit_flags::kDead, 1.0f);  // dead units are not written

  CDataWriter writer;
  writer.CreateText();
  GameSections sections{DataTargets{}};
  CSchemaWriter out(writer, sections);
  // The same world is walked twice: the unit without kStructure (type 11) lands in the first
  // section, the structure (type 12) in the second.
  WriteUnitSections(out, world, section_slot::kOob);
  WriteUnitSections(out, world, section_slot::kOof);
  const std::string& text = writer.Text();
  // The 2 after the tab is the owner given to the units. The row then opens with type, column, row
  // and the hex's name.
  EXPECT_NE(text.find("&&OOB\t2, \r\n11, 4, 5, \"X:004 Y:005\", "), std::string::npos) << text;
  EXPECT_NE(text.find("&&OOF\t2, \r\n12, 6, 7, , "), std::string::npos) << text;  // a hex without a name
  EXPECT_EQ(text.find("13, 8, 9"), std::string::npos);

  CWorld copy;
  copy.Reset();
  copy.AllocateMap(30, 30, 0);
  DataTables tables;
  DataTargets targets{&copy, nullptr, &tables};
  ReadInto(targets, text);
  // Three units were added and the dead one was left out. The count is asserted first because the
  // checks below would pass unnoticed in an empty world.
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
