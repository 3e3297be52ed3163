#pragma once
// A headless rig for the game screens' handlers: a GUI manager of its own on recording services
// (no device, no window), a screen list reading fixture screens from a folder of its own, an
// interface controller installed as the program's, and a world (the sample game unless the test
// fills it otherwise). Tests deliver clicks, double clicks, selection changes, edits and hot keys to
// objects by name, then read off the commands posted, the screens open and the refresh requested.
//
// Screens: Write puts a FixtureScreen into the folder; the first lookup of its name reads it back.
// A fixture screen opens under the holder screen's "PANELS" object unless it names another default
// parent (the holder, "HOLDER", also has "SIDE"); popups open through the GUI manager like the
// program's.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "shell_support/command_sink.h"
#include "shell_support/fixture_screens.h"
#include "shell_support/recording_gui_services.h"
#include "support/temp_folder.h"
#include "world/world.h"

class ScreenHarness {
 public:
  using WorldFill = std::function<void(CWorld&)>;
  // The sample game (tests/support/sample_game.h) with the local player's region as focus region.
  static void SampleGame(CWorld& world);

  explicit ScreenHarness(const WorldFill& fill = SampleGame);
  ~ScreenHarness();
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  // ---- Screens ----
  // Writes the screen's file; unless it names a default parent, it opens under "HOLDER"/"PANELS".
  void Write(FixtureScreen screen);
  // The screen of that name, read from its file on first use; null when there is none.
  CHap* Find(std::string_view name);
  // Opens the screen under its default parent (throws when there is no such screen).
  CHap& Open(std::string_view name, const BindingValue& param = BindingValue::Number(0));
  // Opens it as a popup at (x, y) (-1, -1: at the pointer).
  CHap& OpenPopup(std::string_view name, const BindingValue& param = BindingValue::Number(0), int x = -1,
                  int y = -1);
  // An object of a screen by name (throws when either is missing).
  Cobjects& Object(std::string_view screen, std::string_view object);
  // Whether the screen's root hangs in a tree (opened under a parent or as a popup).
  bool IsOpen(std::string_view name);

  // Shows the map in game with `box` as the map box's object (the whole 800 x 600 screen), so that
  // mouse messages delivered to it reach the map box; the zoom and camera as after a map load.
  void ShowMapBox(Cobjects& box);

  // ---- Deliveries ----
  // A left press and release on the object, through its own input rules (its flags decide whether
  // it reports an action, flips its state or only takes the hover).
  void Click(std::string_view screen, std::string_view object);
  // A press, release and double click (the second press), as the window delivers them.
  void DoubleClick(std::string_view screen, std::string_view object);
  // The owner screen's action handler, called directly as the GUI's input does.
  void Activate(std::string_view screen, std::string_view object);
  // The owner screen's selection-change handler.
  void ChangeSelection(std::string_view screen, std::string_view object);
  // Picks the row of that value in a list box as a click on the row does: the row is selected (the
  // owner hears of the selection), then the owner's action handler runs.
  void PickRow(std::string_view screen, std::string_view list, const BindingValue& value);
  // Replaces an edit field's text (within what it can hold, "teLen"), then commits it (the owner's
  // edit commit).
  void Edit(std::string_view screen, std::string_view object, const std::string& text);
  // A hot key: the action id, its first argument and its text, run on the controller's hot-key
  // object as the keyboard does.
  void HotKey(int32_t action, int32_t argument = 0, const std::string& text = {});
  // Keys the screens see held (IsKeyHeld), e.g. VK_SHIFT.
  void Hold(std::initializer_list<uint32_t> keys) { held_ = keys; }

  // ---- Observations ----
  // Whether a full refresh was asked for since the last call.
  bool TakeRefresh() { return gui.refreshAll.exchange(false); }

  TempFolder folder;
  CWorld world;
  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface ui{&screens};
  CommandSink sink{world};

 private:
  Cobjects& Named(std::string_view screen, std::string_view object);

  GameInterfaceScope installed_{ui};
  std::unique_ptr<CHap> holder_;
  std::set<uint32_t> held_;
  int savedScreenState_ = 0;
};
