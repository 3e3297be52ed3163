/*
 * Writes a section header, then walks the world's units and passes those that qualify to the
 * writer through one shared entry.
 */
#include "data/unit_section_writer.h"

#include <cstdio>

#include "data/game_sections.h"
#include "data/schema_writer.h"
#include "world/world.h"

void WriteUnitSection(CSchemaWriter& writer, CWorld& world, int slot, int32_t sectionNumber) {
  writer.WriteHeader(slot, sectionNumber);
  const bool structures = slot == section_slot::kOof;
  OrderOfBattleEntry entry;
  world.ForEachUnit([&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if ((rec.flags & (unit_flags::kDead | unit_flags::kHeldBack)) != 0 || rec.typeNumber == 0) return true;
    if (unit.IsStructure() != structures) return true;
    entry.unit = &unit;
    // The entry is reused from unit to unit; without this, a unit without a position would repeat
    // the previous unit's text.
    entry.typeSlotText.clear();
    if (unit.Position() != 0) {
      char text[32];
      // Column 7, row 42 gives "X:007 Y:042".
      std::snprintf(text, sizeof text, "X:%03d Y:%03d", rec.column, rec.row);
      entry.typeSlotText = text;
    }
    writer.WriteRecordLine(slot, &entry);
    return true;
  });
}
