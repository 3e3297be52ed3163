// Two machines of a multiplayer game: a unit's new name and a region's theatre and area settings,
// chosen on the host's screens, go out as game commands that both machines apply at the due tick,
// and their worlds stay equal. A name for another region's unit is refused on both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/ob_box.h"
#include "regions/area_settings.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/world_units.h"
#include "world/command_clock.h"
#include "world/command_codes.h"

namespace screen_commands_lockstep_test {

namespace code = command_code;

constexpr uint32_t kCell = 100;

void PostRename(CWorld& world, const CUnitList& unit, const std::string& name) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code::kRenameUnit);
  command->rec.arg1 = static_cast<int32_t>(unit.rec.id);
  command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
  CGameCommand::Post(world, std::move(command), true);
}

TEST(ScreenCommandsLockstep, NamesAndAreaSettingsChangeOnBothMachinesAtTheDueTick) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 47};
  CWorld& host = pair.host();
  CommandSink sink(host);
  const int local = LocalRegionIndex(host);
  const int32_t firstAreaField = AreaSetting(host, kCell, 0, local);
  const int32_t untouchedField = AreaSetting(host, kCell, 3, local);
  ASSERT_NE(firstAreaField, 2);
  CUnitList* mine = nullptr;
  CUnitList* theirs = nullptr;
  for (CUnitList* unit : UnitsOf(host)) {
    if (unit->rec.owner == local && mine == nullptr) mine = unit;
    if (unit->rec.owner != local && unit->rec.owner != 0 && theirs == nullptr) theirs = unit;
  }
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  const uint32_t mineId = mine->rec.id, theirsId = theirs->rec.id;
  const std::string theirName = theirs->ownedText;
  PostRename(host, *mine, "Iron Guard");
  PostRename(host, *theirs, "Stolen");

  // The area choices through the screens' selection changes: the selected hex, the local region.
  InterfaceRig rig(host);
  CGameInterface& game = rig.game;
  game.selectedHexCell = host.map.Cell(kCell);
  const struct {
    int32_t action, value;
  } choices[] = {{2230, 2}, {2231, 3}, {2232, 1}, {2235, 3}, {2236, 2}};  // 2236 is no setting
  for (const auto& choice : choices) {
    Cobbox group;
    group.action = choice.action;
    group.flags |= object_flags::kGroup;
    group.groupValue = choice.value;
    rig.ChangeSelection(host, group);
  }
  const std::vector<CGameCommand> posted = sink.TakeCommands();
  ASSERT_EQ(posted.size(), 6u);  // the two names and four settings
  EXPECT_EQ(posted[2].rec.code, code::kSetAreaSetting);
  EXPECT_EQ(posted[2].rec.arg1, 0);
  EXPECT_EQ(posted[2].rec.arg2, 2);
  EXPECT_EQ(posted[2].rec.arg3, local);
  EXPECT_EQ(AreaSetting(host, kCell, 0, local), firstAreaField);  // not before the due tick

  const uint32_t start = LoadCurrentTick(host);
  EXPECT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->FindUnitById(mineId)->ownedText, "Iron Guard");
    EXPECT_EQ(world->FindUnitById(theirsId)->ownedText, theirName);
    EXPECT_EQ(AreaSetting(*world, kCell, 0, local), 2);
    EXPECT_EQ(AreaSetting(*world, kCell, 1, local), 3);
    EXPECT_EQ(AreaSetting(*world, kCell, 2, local), 1);
    EXPECT_EQ(AreaSetting(*world, kCell, 5, local), 3);
    EXPECT_EQ(AreaSetting(*world, kCell, 3, local), untouchedField);
  }
}

// The two bits of a field change alone; fields, regions and cells out of range change nothing.
TEST(AreaSettings, EachFieldIsTwoBitsOfTheRegionsByte) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  HexCell& cell = *world.map.Cell(kCell);
  const size_t area = cell.TheatreIndex() * kAreasPerTheatre + cell.theatreArea;
  uint8_t& areaByte = world.theatreAreas[area].regionFlags[3];
  uint8_t& theatreByte = world.theatres[cell.TheatreIndex()].regionFlags[3];
  areaByte = 0x80;  // the held flag stays
  theatreByte = 0;
  SetAreaSetting(world, kCell, 1, 2, 3);
  SetAreaSetting(world, kCell, 4, 7, 3);  // only the low two bits of the value
  EXPECT_EQ(areaByte, 0x88);
  EXPECT_EQ(theatreByte, 0x30);
  for (const auto& [which, region] : {std::pair{6, 3}, {-1, 3}, {0, 0}, {0, 256}})
    SetAreaSetting(world, kCell, which, 3, region);
  SetAreaSetting(world, world.map.CellCount(), 0, 3, 3);
  EXPECT_EQ(areaByte, 0x88);
  EXPECT_EQ(theatreByte, 0x30);
  EXPECT_EQ(AreaSetting(world, world.map.CellCount(), 0, 3), 0);
}

}  // namespace screen_commands_lockstep_test
