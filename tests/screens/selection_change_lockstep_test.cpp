// Two machines of a multiplayer game: the settings moved on the screens' slide bars and choices go
// out as game commands of the local region that both machines run, and their worlds stay equal.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "gui/ob_box.h"
#include "gui/ob_slide_bar.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/region.h"

namespace selection_change_lockstep_test {

namespace code = command_code;

// Drives each case through the real selection-change path on the host and checks the single
// command it produces, then lets both worlds apply them all. A fresh control is set up per case,
// the rig reports its change, and the sink hands back what was posted. Only after the last case do
// the ticks run, so the final checks read the settings each world has confirmed.
TEST(SelectionChangeLockstep, SlideBarsAndChoicesPostCommandsBothMachinesRunAlike) {
  // Declared before the pair, so the mode covers both worlds from loading to destruction.
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 43};
  InterfaceRig rig(pair.host());
  CGameInterface& game = rig.game;
  // The last three cases expect this 2 as their second argument.
  game.focusRegion = 2;
  CommandSink sink(pair.host());

  struct Case {
    int32_t action;
    bool slider;
    int32_t objectValue;  // obUdef: the bound product or the level
    float scaled;         // the slide bar's scaled value, or the choice's value
    uint32_t code;
    int32_t a1;
    int32_t a2;
  };
  // Command arguments are integers, so a share travels as its bit pattern: 0.5f becomes
  // 0x3F000000, where a plain conversion would give 0.
  const auto bits = [](float value) { return std::bit_cast<int32_t>(value); };
  const Case cases[] = {
      {313, true, 3, 0.25f, code::kSetProductWord2, 3, bits(0.25f)},
      {365, true, 4, 0.5f, code::kSetProductWord3, 4, bits(0.5f)},
      {378, true, 1, 0.75f, code::kSetProductWord7, 1, bits(0.75f)},
      {379, true, 2, 0.5f, code::kSetProductWord8, 2, bits(0.5f)},
      {390, true, 5, 0.5f, code::kSetProductWord9, 5, bits(0.5f)},
      {393, true, 6, 0.25f, code::kSetProductWord1, 6, bits(0.25f)},
      {392, true, 7, 0.0f, code::kSetProductWord0, 7, bits(0.01f)},  // never below the least share
      {458, true, 2, 0.5f, code::kSetResearchLevel, 2, bits(0.5f)},
      {167, false, 1, 3, code::kSetControlByte, 1, 75},
      {2393, false, 0, 2, code::kSetStrikeSetting, 2, 0},
      {2321, false, 0, 3, code::kSetRelationCostByte, 3, 2},
      {2325, false, 0, 1, code::kSetPolicyRowByte16, 1, 2},
      {2326, false, 0, 4, code::kSetPolicyRowByte17, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Cobslidebar bar;
    Cobbox choice;
    // Casting one arm to the base class gives both arms one type, so the reference binds to the
    // control itself and not to a copy.
    Cobjects& object = c.slider ? static_cast<Cobjects&>(bar) : choice;
    object.action = c.action;
    object.udef = c.objectValue;
    if (c.slider) {
      // With a maximum of 1 the position equals the scaled value, so 0.25 stays 0.25.
      bar.iMax = 1;
      bar.position = c.scaled;
    } else {
      choice.flags |= object_flags::kGroup;
      choice.groupValue = static_cast<int32_t>(c.scaled);
    }
    ASSERT_TRUE(rig.ChangeSelection(pair.host(), object));
    const std::vector<CGameCommand> posted = sink.TakeCommands();
    // Stops here on an empty list, before posted[0] is read.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.code, c.code);
    EXPECT_EQ(posted[0].rec.arg1, c.a1);
    EXPECT_EQ(posted[0].rec.arg2, c.a2);
  }
  const uint32_t start = LoadCurrentTick(pair.host());
  EXPECT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    // Both worlds are asked for the host's local region, since the commands were given for that
    // one.
    const RegionState& confirmed = world->PlayerRegion(LocalRegionIndex(pair.host()))->confirmed;
    EXPECT_FLOAT_EQ(confirmed.productBlocks[3].word[2], 0.25f);
    // The bar was at 0, so this also shows the raised minimum reaching both worlds.
    EXPECT_FLOAT_EQ(confirmed.productBlocks[7].word[0], 0.01f);
  }
}

}  // namespace selection_change_lockstep_test
