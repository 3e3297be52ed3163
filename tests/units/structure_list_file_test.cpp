// The structure list of a map (".OOF"): written for a map and read back as the same structures.
#include <gtest/gtest.h>

#include <string>

#include "support/scoped_current_folder.h"
#include "support/structure_list_reading.h"
#include "support/temp_folder.h"
#include "units/unit_section_writer.h"
#include "world/world.h"

namespace structure_list_file_test {

// The structures of one world are written to a file in a temporary current folder, and a second
// world reads them back by the same name. MakeWorld prepares both worlds alike; Add fills only the
// first, from a table of rows that later serves as the expected result. The second world gets its
// hex owners and occupancy before the read. A world without structures shows the exact bytes of an
// empty list.
struct Structure {
  uint16_t type;
  int16_t column, row;
  uint8_t owner, byte23;
  uint32_t flags;
  float strength;
  const char* name;
};

void Add(CWorld& world, const Structure& s) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = world.DrawObjectId();
  unit->rec.typeNumber = s.type;
  unit->rec.column = s.column;
  unit->rec.row = s.row;
  unit->rec.owner = s.owner;
  unit->rec.byte23 = s.byte23;
  unit->rec.flags = s.flags;
  unit->rec.strength = s.strength;
  unit->rec.positionByte = kHexCentrePosition;
  // The type number doubles as a recognisable counter value, 31 or 32 for the rows compared later;
  // a type above 255 would be cut to a byte here and fail that comparison.
  unit->rec.counters[1] = static_cast<uint8_t>(s.type);
  unit->ownedText = s.name;
  world.AddUnit(std::move(unit));
}

void MakeWorld(CWorld& world) {
  world.Reset();
  world.AllocateMap(20, 20, 0);
  world.unitTypes[31].typeFlags |= unit_type_flags::kStructure;
  world.unitTypes[32].typeFlags |= unit_type_flags::kStructure;
}

TEST(StructureListFile, AListWrittenForAMapReadsBackAsTheSameStructures) {
  TempFolder folder;
  ScopedCurrentFolder current(folder.path());
  CWorld world;
  MakeWorld(world);
  const Structure structures[] = {
      {31, 3, 4, 7, 1, unit_flags::kStructure, 2.5f, "Fort Aven"},  // region id 107
      {32, 5, 6, 2, 0, unit_flags::kStructure, 1.0f, "Kessel Yard"},
      {32, 7, 8, 2, 0, unit_flags::kStructure, 1.0f, "Beacon"},  // on a hex without a name
  };
  for (const Structure& s : structures) Add(world, s);
  Add(world, {31, 9, 9, 2, 0, unit_flags::kStructure | unit_flags::kDead, 1.0f, "Ruin"});
  Add(world, {40, 9, 9, 2, 0, 0, 1.0f, "Infantry"});
  world.SetHexPlaceName(*world.map.CellIndexOf(PackHexPosition(3, 4)), "Aven");
  world.SetHexPlaceName(*world.map.CellIndexOf(PackHexPosition(5, 6)), "Kessel");
  ASSERT_EQ(WriteOofFile(world, "Sample"), kResultOk);

  CWorld read;
  MakeWorld(read);
  // A structure takes the owner of its hex, which a scenario's map holds in id form.
  for (const Structure& s : structures) {
    // This world is given no place names, so those compared at the end can only come from the
    // read.
    HexCell& cell = *read.map.CellAt(PackHexPosition(s.column, s.row));
    cell.owner = s.owner;
    cell.occupancy = s.byte23;
  }
  ASSERT_EQ(ReadStructureList(read, "Sample"), kResultOk);

  // This has to stop the test on failure, since the walk below indexes the table by visit: a
  // fourth unit would read structures[4], past its three rows.
  ASSERT_EQ(read.UnitCount(), 3u);  // neither the dead structure nor the unit
  size_t next = 0;
  read.ForEachUnit([&](CUnitList& unit) {
    // Sections come in owner order: region 2's structures, then region id 107's.
    const Structure& s = structures[next == 2 ? 0 : next + 1];
    SCOPED_TRACE(s.name);
    EXPECT_EQ(unit.rec.typeNumber, s.type);
    EXPECT_EQ(unit.rec.column, s.column);
    EXPECT_EQ(unit.rec.row, s.row);
    EXPECT_EQ(unit.rec.owner, s.owner);
    EXPECT_EQ(unit.rec.byte23, s.byte23);
    EXPECT_FLOAT_EQ(unit.rec.strength, s.strength);
    EXPECT_EQ(unit.rec.counters[1], s.type);
    EXPECT_EQ(unit.ownedText, s.name);
    ++next;
    return true;
  });
  for (const Structure& s : structures) {
    const HexCell* cell = read.map.CellAt(PackHexPosition(s.column, s.row));
    const HexCell* original = world.map.CellAt(PackHexPosition(s.column, s.row));
    // Each name is looked up in its own world and compared as text, so the two worlds need not
    // number their names alike.
    EXPECT_STREQ(read.PlaceName(cell->placeName), world.PlaceName(original->placeName));
  }
}

TEST(StructureListFile, AMapWithoutStructuresListsAnEmptySection) {
  TempFolder folder;
  ScopedCurrentFolder current(folder.path());
  CWorld world;
  MakeWorld(world);
  ASSERT_EQ(WriteOofFile(world, "Bare"), kResultOk);
  // The zero byte is appended separately because a std::string built from a literal stops at the
  // first zero.
  EXPECT_EQ(TempFolder::Read(folder.path() / "MAPS" / "Bare.OOF"), std::string("&&OOF\t0, \r\n\r\n") + '\0');
}

}  // namespace structure_list_file_test
