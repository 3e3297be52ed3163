#include "shell_support/sample_content_screens.h"

#include "support/sample_game.h"

SampleContentScreens::SampleContentScreens() {
  screens.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
  screens.host = &gui;
  gui.screens = &screens;
  gui.services = &out;
  ui.gui = &gui;
  ui.world = &world;
  if (LoadSampleGame(world) != kResultOk) return;
  world.gameState.localSlot = 1;  // the player takes the first region, as a game start does
  world.localRegion = world.PlayerRegion(1);
  ok = world.localRegion != nullptr;
}
