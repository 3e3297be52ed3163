#pragma once
// The program's interface controller over a world that is not a ScreenHarness's (a lockstep pair's
// host, say), with a GUI manager of its own on recording services and an empty screen list: enough
// to run the screens' handlers on that world. The controller is reset as the rig begins and ends.
#include "gui/gui_manager.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "shell_support/recording_gui_services.h"
#include "world/world.h"

struct InterfaceRig {
  explicit InterfaceRig(CWorld& world) {
    screens.host = &gui;
    gui.screens = &screens;
    gui.services = &out;
    game.Reset();
    game.gui = &gui;
    game.world = &world;
  }
  ~InterfaceRig() {
    game.Reset();
    game.gui = nullptr;
    game.world = nullptr;
  }
  InterfaceRig(const InterfaceRig&) = delete;
  InterfaceRig& operator=(const InterfaceRig&) = delete;

  // The object's selection change on the world, resolved as the GUI resolves it (the object belongs
  // to no screen: the controller's second screen stands for its owner). False when its id has no
  // selection body.
  bool ChangeSelection(CWorld& world, Cobjects& object) {
    ActionContext context{game, world, *game.secondScreen, object};
    context.forSelectionChange = true;
    ResolveActionContext(context);
    const ActionBody body = FindSelectionBody(object.action);
    if (body == nullptr) return false;
    body(context);
    return true;
  }

  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface& game = GameInterface();
};
