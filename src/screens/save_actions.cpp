#include "screens/save_actions.h"

#include <cstdio>
#include <string>

#include "gui/gui_manager.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/system_chat.h"
#include "sim/game_files.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/world.h"

namespace {

// The system chat line that tells the players the name a game was saved under.
constexpr int kSavedChatKind = 5;
constexpr int32_t kQuickSaveChoice = 1;

// 588: with obUdef 1 a quick save (a network game is saved by every machine when the command comes
// due); otherwise the game is saved under the name picked, and the popup closes once it is written.
void SaveGame(ActionContext& c) {
  if (c.object.udef == kQuickSaveChoice) {
    if (c.world.Net().multiplayer) {
      PostLocalCommand(c.world, command_code::kSaveMultiplayerGame, {.a1 = 0});
      return;
    }
    char name[300];
    std::snprintf(name, sizeof name, "SAVE-%s-%u", c.world.gameState.scenarioName, LoadCurrentTick(c.world));
    if (SaveGameAs(c.world, name, false) >= 0) SendSystemChatMessage(c.world, kSavedChatKind, name);
    return;
  }
  if (c.ui.chosenGameName.empty()) return;
  if (SaveGameAs(c.world, c.ui.chosenGameName.c_str(), false) >= 0) c.ui.Gui().ClosePopups();
}

// 589: the game picked in the list starts. Not in a network game: one machine loading a game alone
// would leave its peers playing another.
void LoadGame(ActionContext& c) {
  if (c.ui.chosenGameName.empty() || c.world.Net().multiplayer) return;
  const std::string name = c.ui.chosenGameName;
  StartGameFromFile(c.world, name.c_str());
  c.ui.Gui().ClosePopups();
}

void LeaveGame(ActionContext& c) { c.ui.Gui().LeaveGame(false); }

constexpr BodyEntry kSaveBodies[] = {{587, LeaveGame}, {588, SaveGame}, {589, LoadGame}};

}  // namespace

std::span<const BodyEntry> SaveActions() { return kSaveBodies; }
