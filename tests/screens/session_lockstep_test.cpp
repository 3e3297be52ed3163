// Two machines of a multiplayer game: the save screen's multiplayer save goes out as a game command
// that both machines run, and their worlds stay equal after every tick.
#include <gtest/gtest.h>

#include <vector>

#include "gui/ob_box.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/session_actions.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/session_settings.h"

namespace session_lockstep_test {

TEST(SessionActionsLockstep, TheMultiplayerSaveRunsOnBothMachinesAndTheWorldsStayEqual) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 41};
  TempFolder saves;
  for (CWorld* world : {&pair.host(), &pair.peer()})
    static_cast<RecordingGameShellPort&>(world->Port()).saveFolder = saves.path().string() + "/";
  InterfaceRig rig(pair.host());
  CGameInterface& game = rig.game;
  CommandSink sink(pair.host());

  Cobbox save;
  save.action = session_action::kSaveChoice;
  ActionContext context{game, pair.host(), *game.secondScreen, save};
  FindActionBody(save.action)(context);
  EXPECT_EQ(sink.TakeCodes(), std::vector<uint32_t>{command_code::kSaveMultiplayerGame});
  EXPECT_EQ(game.choiceState, 0u) << "a network game saves at once, with no choice";

  const uint32_t start = LoadCurrentTick(pair.host());
  EXPECT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
}

}  // namespace session_lockstep_test
