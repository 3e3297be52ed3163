#include "shell_support/shell_fixture.h"

#include <memory>

#include "platform/app_settings.h"
#include "app/application.h"
#include "gui/platform_object.h"
#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "platform/message_pump.h"

namespace {

void ResetGlobals() {
  App() = CApp{};
  // The GUI manager owns threads and cannot be assigned: a fresh one is built in its place.
  std::destroy_at(&GuiManager());
  std::construct_at(&GuiManager());
  Options() = GameOptions{};
  // The network object owns a service thread and cannot be assigned either.
  std::destroy_at(&NetStage());
  std::construct_at(&NetStage());
  Shell() = ShellState{};
  CPlatform& platformObject = Platform();
  platformObject.screenState = 0;
  platformObject.applicationActive = false;
  platformObject.keyOrClick = false;
  platformObject.savedFloatMode = 1;
  platformObject.hoverObject = platformObject.pressedObject = platformObject.focusObject = nullptr;
  Graphics().fullscreen = 1;
  platform::MainPump().Reset();
  platform::MainPump().SetProcedure(nullptr);
}

}  // namespace

void ShellFixture::SetUp() { ResetGlobals(); }
void ShellFixture::TearDown() { ResetGlobals(); }
