/*
 * Writes units as text sections in two passes over the world. The first gathers the section
 * numbers in use, the second runs once per number and writes the matching units. Both passes rely
 * on Listed, so a section found in the first has lines in the second. WriteOofFile wraps this in a
 * file for structures.
 */
#include "units/unit_section_writer.h"

#include <cstdio>
#include <set>
#include <string>

#include "data/data_writer.h"
#include "data/schema_writer.h"
#include "units/order_of_battle_entry.h"
#include "units/unit_sections.h"
#include "world/world.h"

namespace {

bool Listed(const CUnitList& unit, bool structures) {
  const UnitRecord& rec = unit.rec;
  if ((rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) != 0 || rec.typeNumber == 0) return false;
  return unit.IsStructure() == structures;
}

// Byte 23 of 2 and owner 7 give section 207.
int32_t SectionNumberOf(const UnitRecord& rec) { return rec.byte23 * 100 + rec.owner; }

std::string TypeSlotText(CWorld& world, const CUnitList& unit, bool structures) {
  if (unit.Position() == 0) return {};
  if (structures) {
    const HexCell* cell = world.map.CellAt(unit.Position());
    const char* name = cell != nullptr ? world.PlaceName(cell->placeName) : nullptr;
    return name != nullptr ? name : "";
  }
  char text[32];
  // Column 7 and row 42 give "X:007 Y:042".
  std::snprintf(text, sizeof text, "X:%03d Y:%03d", unit.rec.column, unit.rec.row);
  return text;
}

}  // namespace

void WriteUnitSections(CSchemaWriter& writer, CWorld& world, int slot) {
  const bool structures = slot == section_slot::kOof;
  // The set drops duplicates and yields the numbers in ascending order.
  std::set<int32_t> sectionNumbers;
  world.ForEachUnit([&](CUnitList& unit) {
    if (Listed(unit, structures)) sectionNumbers.insert(SectionNumberOf(unit.rec));
    return true;
  });
  // A list without units still names its section.
  if (sectionNumbers.empty()) writer.WriteHeader(slot, 0);
  OrderOfBattleEntry entry;
  // Each line is one unit: the count a finished unit has cleared is written as 1, so the line
  // reads back as that unit.
  CUnitList line;
  entry.unit = &line;
  for (const int32_t number : sectionNumbers) {
    writer.WriteHeader(slot, number);
    world.ForEachUnit([&](CUnitList& unit) {
      if (!Listed(unit, structures) || SectionNumberOf(unit.rec) != number) return true;
      // The line is a copy, so setting its count to 1 leaves the world's unit unchanged.
      CopyUnitRecord(line, unit);
      line.ownedText = unit.ownedText;
      line.rec.copyCount = 1.0f;
      entry.typeSlotText = TypeSlotText(world, unit, structures);
      writer.WriteRecordLine(slot, &entry);
      return true;
    });
  }
}

ResultCode WriteOofFile(CWorld& world, std::string_view name, std::string_view folder) {
  CDataWriter file;
  const std::string fileName(name);
  const std::string folderName(folder);
  // The folder has to exist before Create opens the file in it.
  platform::CreateFolders(platform::ResolvePath(folderName + fileName + ".OOF").parent_path());
  if (file.Create(fileName.c_str(), folderName.c_str(), ".OOF") != kResultOk) return kResultFail;
  SectionRegistry sections;
  sections.Register(UnitSectionDefinitions());
  CSchemaWriter out(file, sections);
  WriteUnitSections(out, world, section_slot::kOof);
  // The result of closing is passed on, so a failure at that stage reaches the caller.
  return file.Close();
}
