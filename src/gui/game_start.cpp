#include "gui/game_start.h"

#include "gui/gui_manager.h"
#include "sim/game_session.h"
#include "world/world.h"

ResultCode StartGameFromSettings(CWorld& world) {
  GuiManager().gameStartPlayer = world.mapInfo.player;
  return LoadScenarioFile(world.mapInfo.MapName().c_str(), 1, 1);
}
