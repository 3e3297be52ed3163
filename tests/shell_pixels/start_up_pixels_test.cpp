// The program's own start-up on the content folder, drawn by OpenGL (Mesa's llvmpipe, offscreen):
// WinMain shows the splash pictures (cut short by a key press and a click, as a player can), opens
// the main menu, and the menu's title and first button show where the screen file puts them;
// "-mapedit" opens the editor's screens instead. Closing the window then ends the program in order
// with code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/subsystem_shell_services.h"
#include "data/game_options.h"
#include "gfx/frame_recorder.h"
#include "gfx/graphics.h"
#include "gfx/image_loader.h"
#include "gfx/png_writer.h"
#include "gfx/render_device.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/imagery_tiles.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "mapview/hex_geometry.h"
#include "mapview/hud_screens.h"
#include "mapview/map_projection.h"
#include "mapview/owner_colours.h"
#include "mapview/unit_draw_fields.h"
#include "mapview/unit_routes.h"
#include "mapview/visible_hexes.h"
#include "net/chat_msg.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/message_pump.h"
#include "platform/window_messages.h"
#include "regions/dip_offer.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/shell_fixture.h"
#include "support/hang_watch.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "units/unit_combat_fields.h"
#include "units/unit_removal.h"
#include "world/game_command.h"
#include "world/game_speed.h"
#include "world/hex_owner.h"
#include "world/hex_position.h"
#include "world/loans.h"
#include "world/news_board.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/theatre_area_position.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace start_up_pixels_test {

constexpr int kWidth = 1024, kHeight = 768;
// The menu is drawn whole on every frame of OpenGL; a few frames let the first ones settle.
constexpr int kFramesBeforeCapture = 3;
// A game's map waits for the background loader to bring its textures, then draws a few frames more.
constexpr int kFramesAfterLoading = 3;
constexpr int kMostFrames = 3000;
// What a test waits for on the map (a route planned, shots fired) comes from the simulation's thread,
// which a loaded machine can hold back for many frames: that wait is bounded by the wall clock.
constexpr auto kLongestCaptureWait = std::chrono::seconds(120);
constexpr int32_t kUnpacedSpeed = 100000;  // ticks per second
constexpr uint32_t kTicksPerDay = 1440;

// The program's services, watched: the display size is the menu's frame, the window gets the focus
// once it exists, the player presses a key and clicks while the splash pictures show, and a frame
// is read back before the window is closed.
class StartUpCapture final : public SubsystemShellServices {
 public:
  void LoadSettings(const char* keyPath) override {
    SubsystemShellServices::LoadSettings(keyPath);
    App().displayWidth = kWidth;
    App().displayHeight = kHeight;
  }
  ResultCode InitGraphics(bool fullscreen) override {
    const ResultCode result = SubsystemShellServices::InitGraphics(fullscreen);
    // The offscreen driver has no window manager to give the window the focus: it is given here,
    // as a desktop gives it to a new window.
    platform::MainPump().Post(WM_ACTIVATE, WA_ACTIVE, 0);
    return result;
  }
  int ShowSplashScreens() override {
    splashShown = true;
    // The press ends the first fade, the click the pause after the title picture, as a player
    // skips them (the skip rule itself is tested with the splash pictures).
    platform::MainPump().Post(WM_KEYDOWN, VK_SPACE, 0);
    platform::MainPump().Post(WM_LBUTTONDOWN, 0, 0);
    return SubsystemShellServices::ShowSplashScreens();
  }
  void UpdateFrame() override {
    SubsystemShellServices::UpdateFrame();
    ++frames;
    if (frames == 1 && !beginGame.empty()) {
      // The pointer rests where a player leaves it, in the top bar's gap between Chat and Pause: the
      // offscreen window starts it at the corner, where the map would scroll at its edge every frame
      // and move the view a test has centred.
      GuiManager().Services().WarpPointer(292, 15);
      // The game the lobby would begin, on the content's scenario (the menu cannot start one yet).
      CWorld& world = World();
      std::memset(world.mapInfo.mapName, 0, sizeof world.mapInfo.mapName);
      std::memcpy(world.mapInfo.mapName, beginGame.data(), beginGame.size());
      // The options begin a game with fog of war, which darkens what the player does not see; these
      // pictures check the whole map as drawn, so the game is begun without it.
      world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
      began = BeginAndEnterGame(world);
      if (zoom > 0.0f) GuiManager().mapView.SetZoom(zoom, true);
      tickAtBegin = LoadTick();
      // The game runs at once, as fast as its clock goes, unless the player's speed is given.
      if (speedLevel >= 0)
        ::SetGameSpeed(world, speedLevel, false);
      else
        world.clockGate.StoreSpeed(world.gameState, kUnpacedSpeed);
    }
    if (frames == 1 && !openScreen.empty()) {
      // A screen of the road into a game, over the menu as its action would open it.
      CGuiManager& gui = GuiManager();
      const BindingValue keep = BindingValue::Number(kKeepRootValue);
      opened = asPopup ? OpenHapPopup(gui.ScreenSet(), openScreen, BindingValue::Number(0), popupX, popupY, keep, false)
                       : OpenHap(gui.ScreenSet(), openScreen, BindingValue::Number(0), gui.currentRoot, keep, 0);
    }
    if (frames < kFramesBeforeCapture) return;
    if (!beginGame.empty() && frames < kMostFrames) {
      settled = MapTexturesLoaded() ? settled + 1 : 0;
      if (settled == 1 && onMapShown) std::exchange(onMapShown, nullptr)();
      if (settled < kFramesAfterLoading) return;
    }
    if (captureWhen && !captureWhen()) {
      const auto now = std::chrono::steady_clock::now();
      if (!captureWaitSince) captureWaitSince = now;
      if (now - *captureWaitSince < kLongestCaptureWait) return;
    }
    // The notice comes once the map is drawn, and the picture is taken two frames later: a chat
    // line shows for a few seconds of the wall clock, which a loaded machine can spend loading.
    if (!chatLine.empty() && chatShownAt < 0) {
      ShowLocalMessage(NetStage(), "%s", chatLine.c_str());
      chatShownAt = frames;
    }
    if (chatShownAt >= 0 && frames < chatShownAt + 2) return;
    if (!beginGame.empty() && speedLevel < 0) {
      // The simulation thread runs the clock on while the window draws: wait for a day. How long
      // that takes is the machine's business (a loaded one shares its processors with other test
      // programs); a clock that never gets there is ended by the watch, which names the wait.
      watch->Step("the clock running a day on its thread");
      while (LoadTick() < tickAtBegin + kTicksPerDay) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      tickAtCapture = LoadTick();
      if (stillAtCapture && !stilled) {
        // The frame read back and the probes of the world must see one world: the clock is paused
        // and the next frame drawn once the simulation thread has finished the tick it was in.
        watch->Step("the clock standing still after the pause");
        World().clockGate.StoreSpeed(World().gameState, 0);
        WaitUntilTheTickStandsStill();
        stilled = true;
        return;
      }
      watch->Step("the program from the captured frame to close");
    }
    capturedAt = frames;
    if (atCapture) atCapture();
    if (RenderDevice* device = Graphics().Device()) {
      pixels = device->ReadBackBuffer();
      device->BackBufferSize(width, height);
    }
    PostClose();
  }
  // Nothing waits on the loader, and the terrain atlas and the units' textures are on the device.
  static bool MapTexturesLoaded() {
    if (Textures().PendingCount() != 0) return false;
    const UiTextureSlots& sheets = GuiManager().uiTextures;
    bool loaded = sheets.terrainBits != nullptr && sheets.terrainBits->DeviceTex() != nullptr;
    for (const PictureRecord& picture : World().pictures)
      for (const Texture* texture : picture.meshTextures)
        loaded = loaded && (texture == nullptr || texture->DeviceTex());
    return loaded;
  }
  void ShutdownGui() override {
    rootAtClose = GuiManager().currentRoot;
    SubsystemShellServices::ShutdownGui();
  }

  static uint32_t LoadTick() { return std::atomic_ref<uint32_t>(World().gameState.currentTick).load(); }
  // A paused clock parks at its next tick or between batches, after the day's end it may be in: the
  // tick unchanged for a spell far longer than any day's end says it has parked.
  static void WaitUntilTheTickStandsStill() {
    constexpr auto kSpell = std::chrono::milliseconds(500);
    uint32_t seen = LoadTick();
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - since < kSpell) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (const uint32_t now = LoadTick(); now != seen) seen = now, since = std::chrono::steady_clock::now();
    }
  }

  bool splashShown = false;
  std::string beginGame;              // a scenario to begin once the menu shows
  float zoom = 0.0f;                  // the game's zoom, when not 0
  int speedLevel = -1;                // the speed level the player sets at the game's begin, if any
  std::string chatLine;               // a notice the game's chat gets once the map is drawn, if any
  int chatShownAt = -1;               // the frame that showed it
  int settled = 0;                    // frames drawn since the loader had nothing left to load
  int capturedAt = 0;                 // the frame read back
  std::function<void()> atCapture;    // runs on the frame that is read back, the world still there
  std::function<void()> onMapShown;   // runs once the map's textures are in, a few frames before
  std::function<bool()> captureWhen;  // when given, the frame is read back once it holds
  bool stillAtCapture = false;        // the clock paused for the frame read back, after its day ran
  bool stilled = false;
  std::optional<std::chrono::steady_clock::time_point> captureWaitSince;

  std::string openScreen;  // a screen opened over the menu on the first frame
  bool asPopup = false;    // ... as a popup at (popupX, popupY)
  int popupX = 0, popupY = 0;
  CHap* opened = nullptr;
  uint32_t tickAtBegin = 0, tickAtCapture = 0;
  ResultCode began = kResultFail;
  Cobjects* rootAtClose = nullptr;
  int frames = 0;
  uint32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  HangWatch* watch = nullptr;  // the run's watch against hangs
};

struct Area {
  int left, top, right, bottom;
};

uint32_t Luma(uint32_t argb) { return (((argb >> 16) & 0xFF) * 3 + ((argb >> 8) & 0xFF) * 6 + (argb & 0xFF)) / 10; }

// The title's gold: red well above blue.
bool Gold(uint32_t argb) { return ((argb >> 16) & 0xFF) > 150 && ((argb >> 16) & 0xFF) > (argb & 0xFF) + 60; }

class Picture {
 public:
  Picture(const std::vector<uint32_t>& pixels, int width) : pixels_(pixels), width_(width) {}
  bool Whole() const { return pixels_.size() == static_cast<size_t>(kWidth) * kHeight; }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // The darkest and the brightest pixel of an area.
  std::pair<uint32_t, uint32_t> LumaRange(Area area) const {
    uint32_t low = 255, high = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        low = std::min(low, Luma(At(x, y)));
        high = std::max(high, Luma(At(x, y)));
      }
    }
    return {low, high};
  }

  int BrightCount(Area area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += Luma(At(x, y)) > 160;
    return count;
  }

  // The smallest area holding every gold pixel of `within`, and their count.
  std::pair<Area, int> GoldBounds(Area within) const {
    Area bounds{within.right, within.bottom, within.left, within.top};
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y) {
      for (int x = within.left; x < within.right; ++x) {
        if (!Gold(At(x, y))) continue;
        ++count;
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
      }
    }
    return {bounds, count};
  }

 private:
  const std::vector<uint32_t>& pixels_;
  int width_;
};

constexpr uint32_t kLight = 120, kDark = 60;

// Runs the program with a user of its own (settings, saves) and a watch against hangs.
class StartUpPixels : public ShellFixture {
 protected:
  // Runs the program to its captured frame and out again, which must end it with 0; the frame.
  const std::vector<uint32_t>& Run(const char* commandLine) {
    const std::string config = (home_.path() / "config").string(), data = (home_.path() / "data").string(),
                      machine = (home_.path() / "machine").string();
    ScopedEnvironment configHome("XDG_CONFIG_HOME", config.c_str());
    ScopedEnvironment dataHome("XDG_DATA_HOME", data.c_str());
    ScopedEnvironment machineConfig("VT_MACHINE_CONFIG_DIR", machine.c_str());
    // A bound for a hang, not for the machine: a run takes seconds alone, and many times longer
    // on a loaded machine whose few processors every test program shares.
    HangWatch watch(std::chrono::seconds(300));
    program.watch = &watch;
    watch.Step(std::string("the program from start to close with ") + commandLine);
    EXPECT_EQ(WinMain(program, commandLine), 0);
    EXPECT_EQ(program.frames, program.capturedAt) << "the window closed after the frame that asked for it";
    if (program.beginGame.empty())
      EXPECT_EQ(program.capturedAt, kFramesBeforeCapture);
    else
      EXPECT_LT(program.capturedAt, kMostFrames) << "the map's textures loaded";
    EXPECT_EQ(program.width, static_cast<uint32_t>(kWidth));
    EXPECT_EQ(program.height, static_cast<uint32_t>(kHeight));
    // VT_PICTURE_FOLDER keeps each captured frame as a PNG there, to look at.
    if (const char* folder = std::getenv("VT_PICTURE_FOLDER"); folder != nullptr && program.pixels.size() > 0) {
      std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
      std::replace(name.begin(), name.end(), '/', '_');
      WritePng(std::filesystem::path(folder) / (name + ".png"), program.width, program.height, program.pixels);
    }
    return program.pixels;
  }

  StartUpCapture program;

 private:
  TempFolder home_;
  ScopedEnvironment video_{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnvironment audio_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(StartUpPixels, TheMainMenuShowsItsTitleAndButtonsWhereTheScreenFilePutsThem) {
  const Picture picture(Run("-window"), kWidth);
  EXPECT_TRUE(program.splashShown);
  EXPECT_EQ(program.rootAtClose, GuiManager().menuRoot);
  ASSERT_TRUE(picture.Whole());

  // "VANTRELL KELVANE" in gold, centred in (212,164)-(812,200): below the emblem, every gold pixel
  // of the screen's width lies there.
  const Area title{212, 164, 812, 200};
  const auto [gold, goldCount] = picture.GoldBounds({0, 160, kWidth, 250});
  EXPECT_GT(goldCount, 500) << "the title's letters";
  EXPECT_GE(gold.left, title.left);
  EXPECT_GE(gold.top, title.top);
  EXPECT_LE(gold.right, title.right);
  EXPECT_LE(gold.bottom, title.bottom);
  EXPECT_NEAR((gold.left + gold.right) / 2, (title.left + title.right) / 2, 8) << "centred across";
  EXPECT_NEAR((gold.top + gold.bottom) / 2, (title.top + title.bottom) / 2, 8) << "centred down";

  // The first button, (392,296)-(632,328), in the framed look: a dark rim on its edge, the light
  // bevel just inside it, and the panel's dark ground just outside.
  const Area button{392, 296, 632, 328};
  const Area litTop{button.left + 1, button.top + 1, button.right - 2, button.top + 2};
  const Area litLeft{button.left + 1, button.top + 1, button.left + 2, button.bottom - 2};
  const Area faceBottom{button.left + 2, button.bottom - 3, button.right - 2, button.bottom - 2};
  const Area faceRight{button.right - 3, button.top + 2, button.right - 2, button.bottom - 3};
  for (const Area& inside : {litTop, litLeft, faceBottom, faceRight}) {
    EXPECT_GT(picture.LumaRange(inside).first, kLight) << "inside the button at " << inside.left << "," << inside.top;
  }
  const Area above{button.left, button.top - 1, button.right, button.top};
  const Area below{button.left, button.bottom, button.right, button.bottom + 1};
  const Area before{button.left - 1, button.top, button.left, button.bottom};
  const Area after{button.right, button.top, button.right + 1, button.bottom};
  const Area rim{button.left, button.top, button.right, button.top + 1};
  for (const Area& outside : {above, below, before, after, rim}) {
    EXPECT_LT(picture.LumaRange(outside).second, kDark)
        << "outside the bevel at " << outside.left << "," << outside.top;
  }
  // Its words ("Single player") are brighter than the face, in the middle of the button.
  const auto [faceLow, faceHigh] =
      picture.LumaRange({button.left + 60, button.top + 8, button.right - 60, button.bottom - 8});
  EXPECT_GT(faceHigh, faceLow + 60) << "the button's text";
}

TEST_F(StartUpPixels, TheMapEditorStartsWithoutSplashAndShowsItsTitleBarAndSidePanel) {
  const Picture picture(Run("-window -mapedit"), kWidth);
  EXPECT_FALSE(program.splashShown);
  EXPECT_EQ(program.rootAtClose, GuiManager().mapEditorRoot);
  ASSERT_TRUE(picture.Whole());
  // The title bar's caption "Vantrell Kelvane" at (10,5)-(410,23) and the side panel's heading
  // "Map editor" at (824,38)-(1024,62) show in light letters.
  EXPECT_GT(picture.BrightCount({10, 5, 410, 23}), 60) << "the title bar's caption";
  EXPECT_GT(picture.BrightCount({824, 38, 1024, 62}), 60) << "the side panel's heading";
  EXPECT_EQ(picture.BrightCount({10, 23, 410, 28}), 0) << "nothing of the caption below its line";
}

// The screens on the road from the menu into a game and the game's popups, each opened over the
// menu and drawn: the lobby pages' titles show in gold where their files put them, and the popups'
// gold frames run along the edges of their windows. VT_PICTURE_FOLDER keeps the pictures, to look at the layouts.
struct RoadScreen {
  const char* name;
  bool popup;
  Area gold;  // where the screen's gold (a title, a window's frame) lies, all of it
};

class RoadScreenPixels : public StartUpPixels, public testing::WithParamInterface<RoadScreen> {};

TEST_P(RoadScreenPixels, TheScreenDrawsWhereItsFilePutsIt) {
  const RoadScreen& road = GetParam();
  program.openScreen = road.name;
  program.asPopup = road.popup;
  program.popupX = road.gold.left;
  program.popupY = road.gold.top;
  const Picture picture(Run("-window"), kWidth);
  ASSERT_NE(program.opened, nullptr);
  ASSERT_TRUE(picture.Whole());
  const Area want = road.gold;
  const auto [gold, count] = picture.GoldBounds(want);
  EXPECT_GT(count, 300) << "gold in " << want.left << "," << want.top;
  if (road.popup) {
    // The window's frame runs along the edges of its rectangle.
    EXPECT_LE(gold.left, want.left + 3);
    EXPECT_LE(gold.top, want.top + 3);
    EXPECT_GE(gold.right, want.right - 3);
    EXPECT_GE(gold.bottom, want.bottom - 3);
  }
}

// Lobby titles lie in (212,18)-(812,54); popups are centred windows or menus placed at the pointer.
INSTANTIATE_TEST_SUITE_P(
    Screens, RoadScreenPixels,
    testing::Values(
        RoadScreen{"LOB", false, {212, 18, 812, 54}}, RoadScreen{"LOB_SCN", false, {212, 18, 812, 54}},
        RoadScreen{"LOB_CAM", false, {212, 18, 812, 54}}, RoadScreen{"LOB_MUL1", false, {212, 18, 812, 54}},
        RoadScreen{"MULTIWAIT1", true, {302, 234, 722, 534}}, RoadScreen{"POP_QUIT", true, {6, 32, 246, 300}},
        RoadScreen{"POP_SAVE", true, {302, 188, 722, 580}}, RoadScreen{"POP_CHAT", true, {282, 219, 742, 549}},
        RoadScreen{"POP_CONSOLE", true, {8, 548, 468, 600}}, RoadScreen{"POP_TIP", true, {282, 214, 742, 554}},
        RoadScreen{"POP_TUT", true, {302, 259, 722, 509}}, RoadScreen{"POP_SCO", true, {302, 204, 722, 564}},
        RoadScreen{"ALERT", true, {312, 40, 712, 160}}, RoadScreen{"POP_VIC", true, {322, 299, 702, 469}},
        RoadScreen{"POP_CONQUER", true, {322, 281, 702, 487}}, RoadScreen{"POPUPMENUMAP", true, {100, 100, 320, 300}},
        RoadScreen{"POP_UNIT", true, {100, 100, 440, 336}}, RoadScreen{"POP_MIS", true, {100, 100, 440, 336}},
        RoadScreen{"POP_ORDERS", true, {302, 146, 722, 622}}, RoadScreen{"EMAIL", true, {292, 174, 732, 594}}),
    [](const auto& info) { return std::string(info.param.name); });

// A nation at war with the player loses its army and its last hex to the player while the game
// runs: at the day's end it is eliminated, its units left (structures, reserve) go to the regions
// whose ground they stand on, the player is told, and the player is offered the conquered nation:
// "POP_CONQUER" shows over the map in its gold frame. VT_PICTURE_FOLDER keeps the picture.
TEST_F(StartUpPixels, ANationThatLosesItsLastHexIsEliminatedAndOfferedToThePlayer) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 6;
  int loser = 0;
  std::vector<uint32_t> kept;
  program.onMapShown = [&] {
    CWorld& world = World();
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    CRegion* local = world.localRegion;
    for (int slot = 1; slot <= world.HighestSlot() && loser == 0; ++slot) {
      const CRegion* region = world.PlayerRegion(slot);
      if (region != local && RegionIsActive(region, false) && region->hexCount > 0) loser = slot;
    }
    if (loser == 0 || local == nullptr) return;
    for (bool confirmed : {false, true}) local->DeclareWar(world, confirmed, loser, true);
    // Its army is destroyed (it would take its land back); its structures and reserve on its own
    // land remain. A unit of it on ground nobody holds, which its computer player may have bought
    // before the map showed, goes too: with no region to hand it to, it may stay the loser's.
    std::vector<CUnitList*> army;
    world.ForEachUnit([&](CUnitList& unit) {
      if (unit.rec.owner != loser || !unit.IsLive()) return true;
      const HexCell* ground = world.map.CellAt(unit.Position());
      if ((unit.IsStructure() || InReserve(unit.rec)) && ground != nullptr && ground->LoadOwner() == loser)
        kept.push_back(unit.rec.id);
      else
        army.push_back(&unit);
      return true;
    });
    for (CUnitList* unit : army) RemoveUnitFromGame(world, *unit, true);
    // Taken from it: the hexes keep it as their former owner.
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      HexCell& hex = *world.map.Cell(cell);
      if (hex.LoadOwner() != loser) continue;
      hex.StoreSecondRegion(static_cast<uint8_t>(loser));
      SetHexOwner(world, cell, local->regionNumber, false);
    }
  };
  program.captureWhen = [] {
    const CHap* offer = FindHap(GuiManager().ScreenSet(), "POP_CONQUER");
    return offer != nullptr && offer->root != nullptr && offer->root->parent != nullptr;
  };
  int32_t loserStatus = 0;
  int loserUnits = 0, conquestOffered = 0, handedToPlayer = 0;
  bool atWar = false;
  std::vector<uint32_t> localNews;
  program.atCapture = [&] {
    CWorld& world = World();
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    if (loser == 0) return;
    loserStatus = world.PlayerRegion(loser)->LoadStatus();
    conquestOffered = world.conquestOffered.load();
    atWar = world.PlayerRegion(loser)->confirmed.warSet.Has(LocalRegionIndex(world));
    world.ForEachUnit([&](CUnitList& unit) {
      loserUnits += unit.rec.owner == loser && unit.IsLive();
      return true;
    });
    for (uint32_t id : kept)
      if (const CUnitList* unit = world.FindUnitById(id); unit != nullptr && unit->IsLive())
        handedToPlayer += unit->rec.owner == LocalRegionIndex(world);
    world.news.ForEachItem(LocalRegionIndex(world), [&](CNewsList& item) {
      localNews.push_back(item.rec.eventId);
      return true;
    });
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_NE(loser, 0) << "a nation beside the player's";
  EXPECT_EQ(loserStatus, region_status::kEliminated);
  EXPECT_EQ(loserUnits, 0) << "its units handed on";
  EXPECT_GT(handedToPlayer, 0) << "its structures on the player's new ground, the player's";
  EXPECT_TRUE(atWar);
  EXPECT_EQ(conquestOffered, loser);
  EXPECT_NE(std::find(localNews.begin(), localNews.end(), 995u), localNews.end()) << "the player told";
  const Area frame{322, 281, 702, 487};
  const auto [gold, count] = picture.GoldBounds(frame);
  EXPECT_GT(count, 300);
  EXPECT_LE(gold.left, frame.left + 3);
  EXPECT_LE(gold.top, frame.top + 3);
  EXPECT_GE(gold.right, frame.right - 3);
  EXPECT_GE(gold.bottom, frame.bottom - 3);
}

// Where the captured frame must show the world, worked out on that frame from the world (its clock
// paused for the frame) and the view's own matrices: the middle of a plains hex among plains hexes
// without units, just inside the upper edge of an owned hex whose upper neighbour has another owner,
// and the place of an infantry unit on its hex. Only points well inside the map box, clear of the
// panels, are taken.
struct MapProbes {
  struct Point {
    int x = -1, y = -1;
    uint32_t colour = 0;  // what should be there (RGB)
  };
  std::optional<Point> terrain, border, unit;
  std::vector<uint32_t> nationColours;  // the colours the map gives the regions' hexes (RGB)

  void Find() {
    CWorld& world = World();
    CMapView& view = GuiManager().mapView;
    nationColours.clear();
    for (int slot = 1; slot <= world.HighestSlot(); ++slot)
      nationColours.push_back(OwnerColour(world, slot) & 0xFFFFFFu);
    const auto screen = [&](float mapX, float mapY) -> std::optional<std::pair<int, int>> {
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {mapX, view.mapHeightPx - mapY, 0.0f});
      if (!at) return std::nullopt;
      const int x = static_cast<int>(std::lround(at->x)), y = static_cast<int>(std::lround(at->y));
      if (x < 20 || x > 780 || y < 50 || y > 480) return std::nullopt;
      return std::pair{x, y};
    };
    const HexMap& map = world.map;
    const auto hasUnits = [&](uint32_t cell) {
      bool any = false;
      world.ForEachUnitOnHex(cell, [&](CUnitList&) { return !(any = true); });
      return any;
    };
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      const HexCell& cell = *map.Cell(hex.cellIndex);
      const uint32_t packed = static_cast<uint32_t>(hex.column) | static_cast<uint32_t>(hex.row) << 16;
      if (!terrain && cell.TerrainIndex() == 2 && !hasUnits(hex.cellIndex)) {
        bool quiet = true;
        for (int d = 0; d < 6 && quiet; ++d) {
          const auto next = map.CellIndexOf(map.Neighbour(packed, d));
          quiet =
              next && map.Cell(*next)->TerrainIndex() == 2 && map.Cell(*next)->owner == cell.owner && !hasUnits(*next);
        }
        if (const auto at = screen(hex.centre.x, hex.centre.y); quiet && at)
          terrain = Point{at->first, at->second, 0x9CC46Au};
      }
      if (!border && cell.owner != 0) {
        const auto up = map.CellIndexOf(map.Neighbour(packed, 1));
        if (up && map.Cell(*up)->owner != cell.owner && !hasUnits(hex.cellIndex))
          if (const auto at = screen(hex.centre.x, hex.centre.y - 9.5f))
            border = Point{at->first, at->second, OwnerColour(world, cell.owner) & 0xFFFFFFu};
      }
      if (!unit) {
        world.ForEachUnitOnHex(hex.cellIndex, [&](CUnitList& u) {
          const unit_draw::Snapshot seen = unit_draw::Read(u);
          if (seen.type == nullptr || seen.type->listingWord != 1 || unit_draw::Placed(seen.flags) || seen.carrier != 0)
            return true;
          // Units held in reserve or in transit are not drawn on their hex.
          if (unit_draw::InReserve(unit_draw::Orders(u, true)) || unit_draw::InReserve(unit_draw::Orders(u, false)) ||
              (seen.flags & unit_draw::kInTransit) != 0)
            return true;
          if (const auto at = screen(hex.centre.x, hex.centre.y)) unit = Point{at->first, at->second, 0xFF8C1Au};
          return false;
        });
      }
    });
  }
};

// Whether a pixel within `radius` of a point has the colour, each channel within `tolerance`.
bool ColourNear(const Picture& picture, int x, int y, int radius, uint32_t rgb, int tolerance) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const uint32_t p = picture.At(x + dx, y + dy);
      bool close = true;
      for (const int shift : {0, 8, 16})
        close = close &&
                std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
      if (close) return true;
    }
  return false;
}

// A game begun on the sample world at three zoom levels: the map box shows the terrain tiles, the
// regions' borders and the units as meshes on their hexes, and the minimap the map's nations in its
// host at the bottom right with the view rectangle over it. VT_PICTURE_FOLDER keeps the pictures.
class GamePixels : public StartUpPixels, public testing::WithParamInterface<float> {};

TEST_P(GamePixels, TheSampleWorldShowsItsTerrainBordersAndUnits) {
  program.beginGame = "Marrowsea";
  program.zoom = GetParam();
  program.stillAtCapture = true;
  MapProbes probes;
  program.atCapture = [&] { probes.Find(); };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  EXPECT_EQ(program.rootAtClose, GuiManager().gameRoot);
  EXPECT_GE(program.tickAtCapture, program.tickAtBegin + kTicksPerDay) << "the clock ran on its thread";
  EXPECT_FALSE(GuiManager().simulationThread.joinable()) << "the simulation thread was joined at the close";
  EXPECT_TRUE(GuiManager().aiThreads.empty()) << "every AI thread was joined at the close";
  EXPECT_FALSE(GuiManager().backgroundLoader.Started()) << "the loader was joined at the close";
  ASSERT_TRUE(picture.Whole());

  ASSERT_TRUE(probes.terrain.has_value()) << "a quiet plains hex in view";
  EXPECT_TRUE(ColourNear(picture, probes.terrain->x, probes.terrain->y, 1, probes.terrain->colour, 20))
      << "plains at " << probes.terrain->x << "," << probes.terrain->y;
  ASSERT_TRUE(probes.border.has_value()) << "an owned hex on its region's edge in view";
  EXPECT_TRUE(ColourNear(picture, probes.border->x, probes.border->y, 2, probes.border->colour, 40))
      << "the owner's border at " << probes.border->x << "," << probes.border->y;
  ASSERT_TRUE(probes.unit.has_value()) << "an infantry unit in view";
  EXPECT_TRUE(ColourNear(picture, probes.unit->x, probes.unit->y, 8, probes.unit->colour, 40))
      << "the infantry mesh at " << probes.unit->x << "," << probes.unit->y;

  // The minimap's host is (804,556)-(1016,704); the picture in it holds the nations in the colours
  // the map gives them.
  ASSERT_FALSE(probes.nationColours.empty());
  int nationPixels = 0;
  for (int y = 560; y < 700; ++y)
    for (int x = 808; x < 1012; ++x)
      nationPixels += std::ranges::count(probes.nationColours, picture.At(x, y) & 0xFFFFFFu) != 0;
  EXPECT_GT(nationPixels, 1000);
}

// Close up, at 1.0 and as far out as the map lets the view go (the zoom is kept within its limits).
INSTANTIATE_TEST_SUITE_P(Zooms, GamePixels, testing::Values(0.5f, 1.0f, 100.0f), [](const auto& info) {
  return info.param < 1.0f ? std::string("Close") : info.param == 1.0f ? std::string("One") : std::string("Farthest");
});

// The top bar's speed buttons at the speed the player sets: exactly one shows lit, Pause while
// the game is paused, else the level it runs at. A lit button is told by the band just inside its
// upper edge, which its caption never reaches: it looks unlike the unlit buttons, which look alike.
class SpeedBarPixels : public StartUpPixels, public testing::WithParamInterface<int> {};

TEST_P(SpeedBarPixels, OnlyTheButtonOfTheSpeedShowsLit) {
  program.beginGame = "Marrowsea";
  program.speedLevel = GetParam();
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  // Pause, then the six levels (the screen file's places).
  std::vector<int> lefts{300};
  for (int level = 0; level < 6; ++level) lefts.push_back(400 + level * 64);
  const auto band = [&](int left) {
    uint32_t red = 0, green = 0, blue = 0, count = 0;
    for (int y = 6; y < 9; ++y)
      for (int x = left + 6; x < left + 56; ++x, ++count) {
        const uint32_t p = picture.At(x, y);
        red += (p >> 16) & 0xFF, green += (p >> 8) & 0xFF, blue += p & 0xFF;
      }
    return std::array<int, 3>{static_cast<int>(red / count), static_cast<int>(green / count),
                              static_cast<int>(blue / count)};
  };
  const auto alike = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > 12) return false;
    return true;
  };
  const size_t lit = GetParam() == 0 ? 0 : static_cast<size_t>(GetParam());
  // An unlit button to compare with: a level in the middle, other than the lit one.
  const std::array<int, 3> unlit = band(lefts[lit == 3 ? 4 : 3]);
  for (size_t button = 0; button < lefts.size(); ++button)
    EXPECT_EQ(!alike(band(lefts[button]), unlit), button == lit) << "button " << button << " (0 is Pause)";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedBarPixels, testing::Values(0, 1, 4), [](const auto& info) {
  return info.param == 0 ? std::string("Paused") : "Level" + std::to_string(info.param);
});

// The game's chat over the map: a notice shows in the chat's colour in the lines above the
// departments, on the map, with no panel round it; without one the map shows there.
class ChatPixels : public StartUpPixels, public testing::WithParamInterface<bool> {};

TEST_P(ChatPixels, ANoticeShowsOverTheMapAndNothingElseDoes) {
  program.beginGame = "Marrowsea";
  program.speedLevel = 0;
  if (GetParam()) program.chatLine = "Sync Error - Game Paused.";
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  // The chat's lines: (8,604)-(608,700); the newest at the bottom.
  int chatPixels = 0;
  for (int y = 604; y < 700; ++y)
    for (int x = 8; x < 608; ++x) chatPixels += ColourNear(picture, x, y, 0, 0xD8F0D8u, 6);
  if (GetParam())
    EXPECT_GT(chatPixels, 100);
  else
    EXPECT_LT(chatPixels, 20);
}

INSTANTIATE_TEST_SUITE_P(Notices, ChatPixels, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("ANotice") : std::string("None"); });

// A unit of the player's put on hot key 1, ordered across its region and recalled with the key: the
// route of its path shows on the map, hex by hex, in the route colour of its category.
TEST_F(StartUpPixels, ARecalledUnitShowsTheRouteOfItsOrder) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;  // the view as the game opens, whatever an earlier run of the program left
  program.speedLevel = 1;
  program.onMapShown = [&] {
    CWorld& world = World();
    CMapView& view = GuiManager().mapView;
    CGameInterface& ui = GameInterface();
    const int local = LocalRegionIndex(world);
    uint32_t unitId = 0, from = 0, target = 0;
    int farthest = 3;
    const auto wellInside = [&](const VisibleHex& hex) {
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {hex.centre.x, view.mapHeightPx - hex.centre.y, 0.0f});
      return at && at->x > 60 && at->x < 740 && at->y > 90 && at->y < 440;
    };
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      if (unitId != 0 || !wellInside(hex)) return;
      world.ForEachUnitOnHex(hex.cellIndex, [&](CUnitList& u) {
        const unit_draw::Snapshot seen = unit_draw::Read(u);
        if (seen.owner != local || seen.type == nullptr || seen.type->listingWord != 1 ||
            unit_draw::Placed(seen.flags) || seen.carrier != 0)
          return true;
        unitId = u.rec.id;
        from = PackHexPosition(hex.column, hex.row);
        return false;
      });
    });
    if (unitId == 0) return;
    const HexCell* home = world.map.Cell(*world.map.CellIndexOf(from));
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      const HexCell& cell = *world.map.Cell(hex.cellIndex);
      const int apart = std::abs(hex.column - HexColumn(from)) + std::abs(hex.row - HexRow(from));
      if (wellInside(hex) && cell.owner == home->owner && cell.TerrainIndex() >= 2 && apart > farthest && apart < 9) {
        farthest = apart;
        target = PackHexPosition(hex.column, hex.row);
      }
    });
    ui.SelectUnit(unitId, true, false);
    ui.AssignSelectionToGroup(1, false);
    ui.OrderSelectionAtHex(-1, target);
    ui.SelectGroupByKey(1, false);
  };
  // The route's pieces past the unit's own hex (its mesh covers that one), on hexes without a unit
  // bar or a badge over their middle, clear of the top bar and of the panels at the bottom and the
  // lower right.
  std::vector<std::pair<int, int>> pieces;
  size_t seen = 0;
  const auto clearPieces = [&] {
    CMapView& view = GuiManager().mapView;
    const std::vector<RoutePiece>& route = view.routePicture.pieces;
    seen = route.size();
    pieces.clear();
    if (route.size() < 3) return;
    std::set<uint32_t> covered;
    for (const HudStack& stack : view.hudStacks) covered.insert(stack.hex);
    for (const HudBadge& badge : view.hudBadges) covered.insert(badge.hex);
    for (size_t i = 1; i < route.size(); ++i) {
      if (covered.count(route[i].hex) != 0) continue;
      VisibleHex place;
      if (!VisibleHexOf(view, route[i].hex, place)) continue;
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
      if (at && at->x > 10 && at->x < 1014 && at->y > 40 && at->y < 505)
        pieces.emplace_back(static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y)));
    }
  };
  // Read back once the order ran, the unit planned its path (until then a line leads to the
  // destination) and a piece of it lies clear: on a slow machine units walk onto the route's hexes
  // and their bars cover it for a while.
  program.captureWhen = [&] {
    clearPieces();
    return !pieces.empty();
  };
  program.atCapture = clearPieces;
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_FALSE(pieces.empty()) << "a route of three pieces or more on the map; pieces " << seen;
  // The route's green (category 0, "optioncolors:" 7) three quarters over the ground: green high,
  // red and blue low, through the middle of each hex the route crosses.
  const auto routeGreen = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint32_t p = picture.At(x + dx, y + dy);
        if (((p >> 8) & 0xFF) > 140 && ((p >> 16) & 0xFF) < 90 && (p & 0xFF) < 90) return true;
      }
    return false;
  };
  for (const auto& [x, y] : pieces) EXPECT_TRUE(routeGreen(x, y)) << "the route through " << x << "," << y;
}

// A click on a stack of the player's units in the paused sample game: the unit popup opens at the
// pointer in its gold frame, an "All units" row over one row per unit, each row's words light on
// the window's ground.
TEST_F(StartUpPixels, AClickOnAStackOpensTheUnitPopupWithARowPerUnit) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  int x = -1, y = -1;
  size_t units = 0;
  program.onMapShown = [&] {
    CWorld& world = World();
    CMapView& view = GuiManager().mapView;
    CGameInterface& ui = GameInterface();
    // The first hex of the player's with two or more units, brought to the middle of the map box:
    // the view the game opens on holds no particular hex.
    for (uint32_t cell = 1; cell < world.map.CellCount() && x < 0; ++cell) {
      const int column = static_cast<int>(cell % world.map.Width()), row = static_cast<int>(cell / world.map.Width());
      SetViewCenter(world, static_cast<int16_t>(column), static_cast<int16_t>(row));
      const size_t here = ui.OwnUnitsOnSelectedHex().size();
      if (here < 2) continue;
      const uint32_t hex = PackHexPosition(column, row);
      view.CentreOnHex(hex);
      VisibleHex place;
      if (!VisibleHexOf(view, hex, place)) continue;
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
      if (!at || at->x < 40 || at->x > 560 || at->y < 60 || at->y > 400) continue;
      x = static_cast<int>(std::lround(at->x));
      y = static_cast<int>(std::lround(at->y));
      units = here;
    }
    if (x >= 0) ui.SelectUnitsAtCursor(-1, x + 4, y - 4);
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_GE(x, 0) << "a stack of the player's units in view";
  ASSERT_TRUE(picture.Whole());
  // The popup: 216 wide, 8 pixels of frame round its rows of 20 (the all row and one per unit).
  const int rows = static_cast<int>(units) + 1;
  const Area popup{x + 4, y - 4, x + 4 + 216, y - 4 + 16 + 20 * rows};
  const auto [gold, count] = picture.GoldBounds({popup.left - 2, popup.top - 2, popup.right + 2, popup.bottom + 40});
  EXPECT_GT(count, 300) << "the popup's gold frame";
  EXPECT_LE(gold.left, popup.left + 3);
  EXPECT_LE(gold.top, popup.top + 3);
  EXPECT_GE(gold.right, popup.right - 3);
  EXPECT_NEAR(gold.bottom, popup.bottom, 4) << "sized to its rows";
  for (int row = 0; row < rows; ++row) {
    const int top = popup.top + 8 + 20 * row;
    EXPECT_GT(picture.BrightCount({popup.left + 12, top + 2, popup.left + 160, top + 18}), 20) << "row " << row;
  }
}

// The defence department's Bases page in a game of the sample, beside the loan editor with a
// payment prepared: the player's army bases fill the bases list, a row each (the sample's
// structures carry no defence mark: the type of one of the player's is made an army base), the
// sites list stays empty, and the editor shows what all the payments are worth.
TEST_F(StartUpPixels, TheBasesPageAndTheLoanEditorShowTheGamesValues) {
  program.beginGame = "Marrowsea";
  program.speedLevel = 0;
  constexpr int kDefence = 6, kBasesPage = 2;
  program.onMapShown = [&] {
    CWorld& world = World();
    {
      const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
      CUnitList* structure = nullptr;
      world.ForEachUnit([&](CUnitList& unit) {
        if ((unit.rec.flags & unit_flags::kStructure) != 0 && unit.type != nullptr && world.localRegion != nullptr &&
            unit.rec.owner == world.localRegion->regionNumber)
          structure = &unit;
        return structure == nullptr;
      });
      if (structure != nullptr) {
        UnitType& type = world.unitTypes[structure->rec.typeNumber];
        type.flagByte253 |= 0x4;  // the defence mark
        type.typeFlags2 |= 0x10;  // a base
        type.hexKindByte = 0;
        type.byte13 = 2;        // places for units
        type.branchWord = 0x1;  // of the army
      }
    }
    CGameInterface& ui = GameInterface();
    ui.branchFilter = 0;
    ui.OpenDepartment(kDefence, kBasesPage, 0);
    auto payment = std::make_unique<CLoans>();
    payment->rec.scheduleKind = loan_schedule::kDayOfMonth;
    payment->rec.paymentsLeft = 12;
    payment->rec.amount = 250'000.0f;
    ui.DraftOfferFor(0)->offered.trades.push_back(std::move(payment));
    OpenHapPopup(GuiManager().ScreenSet(), "POP_LOAN", BindingValue::Number(0), 600, 400,
                 BindingValue::Number(kKeepRootValue), false);
  };
  int baseRows = -1, siteRows = -1;
  std::string worth;
  program.atCapture = [&] {
    ScreenList& screens = GuiManager().ScreenSet();
    if (CHap* page = FindHap(screens, "DEF2_2"); page != nullptr && page->root != nullptr) {
      if (auto* bases = dynamic_cast<Coblistbox*>(page->root->FindByName("Bases", 4))) baseRows = bases->RowCount();
      if (auto* sites = dynamic_cast<Coblistbox*>(page->root->FindByName("Sites", 4))) siteRows = sites->RowCount();
    }
    if (CHap* editor = FindHap(screens, "POP_LOAN"); editor != nullptr && editor->root != nullptr)
      if (auto* text = dynamic_cast<Cobstring*>(editor->root->FindByName("Worth", 4))) worth = text->GetText();
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  EXPECT_GT(baseRows, 0) << "the bases' rows";
  EXPECT_EQ(siteRows, 0);
  EXPECT_EQ(worth, "$ 3,000,000");
  // The bases list's rows are drawn: the list (24 pixels below the page's top at 124) holds the rows'
  // bright letters.
  EXPECT_GT(picture.BrightCount({16, 148, 340, 148 + 20 * baseRows}), 30);
}

// The orders popup over the paused sample game with one of the player's land units selected: its
// list of the orders for the selected units holds a row for each order kind of the sample's table
// (every kind is offered to land units), and the rows' words show light on the list's ground.
TEST_F(StartUpPixels, TheOrdersPopupListsTheOrdersTheSelectedUnitCanTake) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  int rows = -1;
  program.onMapShown = [&] {
    CWorld& world = World();
    const int local = LocalRegionIndex(world);
    uint32_t unitId = 0;
    world.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == local && unit.rec.category == 0 &&
          unit.Position() != 0)
        unitId = unit.rec.id;
      return unitId == 0;
    });
    if (unitId == 0) return;
    GameInterface().SelectUnit(unitId, true, false);
    CGuiManager& gui = GuiManager();
    const CHap* popup = OpenHapPopup(gui.ScreenSet(), "POP_ORDERS", BindingValue::Number(0), 302, 146,
                                     BindingValue::Number(kKeepRootValue), false);
    Cobjects* list =
        popup != nullptr && popup->root != nullptr ? popup->root->FindByName("UnitOrders", kUnlimitedDepth) : nullptr;
    if (auto* box = dynamic_cast<Coblistbox*>(list)) rows = box->RowCount();
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  EXPECT_EQ(rows, 8) << "Move, Attack, Attack all, Bombard, Patrol, Land, Board, Hold";
  ASSERT_TRUE(picture.Whole());
  // The list lies at (318, 230) to (706, 350) in the popup at (302, 146); its first rows' words.
  EXPECT_GT(picture.BrightCount({322, 232, 560, 290}), 100) << "the list's first rows show no words";
}

// Two regions of the sample world go to war, three units of the one set down round a stack of the
// other's, the view on them:
// the units fight, each shot shows its flash and its burst, and the unit bars over the stacks show
// the units' strength beside a strip of their side's colour (the player's green, the enemy's red),
// and the map box shows the tooltip of the bar under the pointer. An effect queued with a frame time
// that never runs out shows its frame.
TEST_F(StartUpPixels, ABattleShowsItsEffectsAndTheStacksStrengthBars) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 4;
  uint32_t front = 0, quiet = 0;
  int queuedAt = 0;
  bool centred = false, pointed = false;
  // No tooltip shows (the text and the screen tooltips' delays 0): the bar's, or the map's, hung from
  // the resting pointer, would cover bars beside it on a slow tree. The map box still takes the bar's
  // text. The delays are given back for the tests after this one.
  struct KeptDelays {
    std::array<uint32_t, 8> delays = Options().opDelaysMs;
    ~KeptDelays() { Options().opDelaysMs = delays; }
  } keptDelays;
  program.onMapShown = [&] {
    Options().opDelaysMs[2] = Options().opDelaysMs[3] = 0;
    CWorld& world = World();
    const int local = LocalRegionIndex(world);
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    // The player's stack nearest the map's middle, and three units of the next region set down
    // round it.
    const auto mobile = [](const CUnitList& u) {
      return u.type != nullptr && !u.IsStructure() && u.rec.carrier == 0 && u.rec.category == 0;  // on the ground
    };
    const auto land = [&](uint32_t hex) {
      const auto cell = world.map.CellIndexOf(hex);
      return cell && world.map.Cell(*cell)->TerrainIndex() >= 2;
    };
    const int enemy = local == 1 ? 2 : 1;
    const int midColumn = static_cast<int>(world.map.Width()) / 2, midRow = static_cast<int>(world.map.Height()) / 2;
    int nearest = INT32_MAX;
    std::vector<CUnitList*> theirs;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      world.ForEachUnitOnHex(cell, [&](CUnitList& u) {
        const int apart = std::abs(HexColumn(u.Position()) - midColumn) + std::abs(HexRow(u.Position()) - midRow);
        if (mobile(u) && u.rec.owner == local && apart < nearest && land(u.Position())) {
          front = u.Position();
          nearest = apart;
        }
        if (mobile(u) && u.rec.owner == enemy && theirs.size() < 3) theirs.push_back(&u);
        return true;
      });
    if (front == 0) return;
    std::vector<uint32_t> round;
    for (int d = 0; d < 6; ++d)
      if (land(world.map.Neighbour(front, d))) round.push_back(world.map.Neighbour(front, d));
    for (size_t i = 0; i < theirs.size() && !round.empty(); ++i) {
      CUnitList& u = *theirs[i];
      const uint32_t to = round[i % round.size()];
      world.RemoveUnitFromHex(*world.map.CellIndexOf(u.Position()), u);
      u.rec.column = static_cast<int16_t>(HexColumn(to));
      u.rec.row = static_cast<int16_t>(HexRow(to));
      world.InsertUnitOnHex(*world.map.CellIndexOf(to), u);
    }
    for (const bool confirmed : {true, false}) {
      world.PlayerRegion(local)->State(confirmed).warSet.Add(enemy);
      world.PlayerRegion(enemy)->State(confirmed).warSet.Add(local);
    }
  };
  // Where a hex shows in the window, from the frame last drawn; none outside the part the checks read.
  const auto screen = [](uint32_t hex) -> std::optional<std::pair<int, int>> {
    CMapView& view = GuiManager().mapView;
    VisibleHex place;
    if (!VisibleHexOf(view, hex, place)) return std::nullopt;
    const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                      {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
    if (!at || at->x < 40 || at->x > 760 || at->y < 60 || at->y > 480) return std::nullopt;
    return std::pair{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y))};
  };
  // The view stays on the front. Read back once shots are on the map and the bars have been
  // gathered, after an effect's known frame is queued on a hex without units three hexes up.
  program.captureWhen = [&] {
    CMapView& view = GuiManager().mapView;
    if (front == 0) return true;
    if (!centred) view.CentreOnHex(front);
    centred = true;
    if (view.effects.Count() < 2 || view.hudStacks.empty()) return false;
    if (quiet == 0) {
      quiet = PackHexPosition(HexColumn(front), HexRow(front) - 3);
      view.effects.Queue({.hex = quiet, .firstFrame = 7, .frameCount = 1, .frameTime = 100000000});
      queuedAt = program.frames;
    }
    // The effect sheet is loaded when an effect first asks for it.
    const Texture* sheet = GuiManager().uiTextures.extraBits;
    if (sheet == nullptr || sheet->DeviceTex() == nullptr) queuedAt = program.frames;
    if (program.frames < queuedAt + 2) return false;
    // On a loaded machine the hex was once found outside the window at the read-back, the view
    // having moved after its centring: centre again and wait for two frames drawn from there.
    if (!screen(quiet)) {
      view.CentreOnHex(front);
      queuedAt = program.frames;
      return false;
    }
    // Then the pointer rests on the first bar over the front's stack for two frames (moved as the
    // map box's middle drag moves it).
    const auto at = screen(front);
    if (!at) return true;
    // The hover takes once the warp's motion event has moved the pointer and a frame was drawn
    // from there: on a loaded machine that is frames later, so the pointer is warped again now and
    // then until a bar is under it.
    if (!pointed || (view.hoveredHudScreen == nullptr && program.frames >= queuedAt + 10)) {
      GuiManager().Services().WarpPointer(at->first, at->second - 13);
      pointed = true;
      queuedAt = program.frames;
      return false;
    }
    return view.hoveredHudScreen != nullptr;
  };
  std::optional<std::pair<int, int>> effectAt;
  std::string viewAtCapture;
  struct Bar {
    int x, y;  // the hex centre on the screen
    float value;
    int relation;
    bool pointedAt;  // the pointer's arrow covers the rest of its bar
  };
  std::vector<Bar> bars;
  std::string toolTip;
  // Where the tooltip shows, once its delay has passed: a slow machine draws few frames in that
  // delay, so the tooltip may already cover bars next to the pointer.
  std::optional<ObRect> toolTipArea;
  program.atCapture = [&] {
    CMapView& view = GuiManager().mapView;
    if (view.hoveredHudScreen != nullptr && GuiManager().mapBoxObject != nullptr)
      toolTip = GuiManager().mapBoxObject->toolTips[0];
    if (GuiManager().toolTipShown && GuiManager().toolTipObject != nullptr)
      toolTipArea = GuiManager().toolTipObject->GetScreenRect();
    if (quiet != 0) effectAt = screen(quiet);
    const SavedView seen = view.View();
    viewAtCapture = (testing::Message() << "the view's centre " << seen.centreX << "," << seen.centreY << " at zoom "
                                        << seen.zoom << ", the front " << HexColumn(front) << "," << HexRow(front)
                                        << ", " << program.frames << " frames")
                        .GetString();
    for (const HudStack& stack : view.hudStacks)
      if (const auto at = screen(stack.hex))
        bars.push_back(
            {at->first, at->second, stack.summary.barValues[0], stack.summary.worstRelation, stack.hex == front});
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_NE(front, 0u) << "a stack of the player's units";
  ASSERT_TRUE(picture.Whole());
  ASSERT_TRUE(effectAt.has_value()) << "the known frame's hex in view; " << viewAtCapture;
  // Frame 7, the fireball at its largest: white at its heart, orange flames round it.
  EXPECT_TRUE(ColourNear(picture, effectAt->first, effectAt->second, 2, 0xFFFFFFu, 30));
  EXPECT_TRUE(ColourNear(picture, effectAt->first + 20, effectAt->second, 3, 0xFF9020u, 50));
  ASSERT_FALSE(bars.empty()) << "a stack in view";
  EXPECT_EQ(toolTip, "A unit here: its strength and readiness") << "the tooltip of the bar under the pointer";
  // The bar screen of zoom 1.0 ("HUD_UNIT10") is centred over the hex, 16 pixels above its centre:
  // its first bar's frame runs along the top 10 pixels wide (with the strip, the 15 pixels columns
  // lie apart at the level's farthest zoom), filled from its left by the first unit's value.
  constexpr uint32_t kBarFrame = 0x7F693Du, kBarFill = 0xFFD27Au;
  constexpr int kBarWidth = 10;
  for (const Bar& bar : bars) {
    SCOPED_TRACE(testing::Message() << "the bar over " << bar.x << "," << bar.y << ", value " << bar.value
                                    << ", relation " << bar.relation);
    // The hex centre's screen point is rounded here as in the pass: a pixel either way is allowed.
    int left = bar.x - (kBarWidth + 2) / 2 + 1, top = bar.y - 16 + 1;
    if (bar.pointedAt) {
      const uint32_t strip = kRelationColours[static_cast<size_t>(std::clamp(bar.relation, 0, 3))] & 0xFFFFFFu;
      EXPECT_TRUE(ColourNear(picture, left - 3, top + 2, 1, strip, 60)) << "the owner strip beside the pointer";
      continue;
    }
    if (toolTipArea && left + kBarWidth + 4 >= (*toolTipArea)[0] && left - 6 <= (*toolTipArea)[2] &&
        top + 8 >= (*toolTipArea)[1] && top - 2 <= (*toolTipArea)[3])
      continue;
    std::optional<std::pair<int, int>> corner;
    for (int dy = -1; dy <= 1 && !corner; ++dy)
      for (int dx = -1; dx <= 1 && !corner; ++dx)
        if ((picture.At(left + dx, top + dy) & 0xFFFFFFu) == kBarFrame &&
            (picture.At(left + dx + kBarWidth - 1, top + dy) & 0xFFFFFFu) == kBarFrame)
          corner = std::pair{left + dx, top + dy};
    ASSERT_TRUE(corner.has_value()) << "the first bar's frame";
    std::tie(left, top) = *corner;
    if (bar.value >= 0.1f) {
      EXPECT_EQ(picture.At(left + 2, top + 2) & 0xFFFFFFu, kBarFill);
    }
    if (bar.value <= 0.6f) {
      EXPECT_NE(picture.At(left + kBarWidth - 2, top + 2) & 0xFFFFFFu, kBarFill);
    }
    // The strip runs down the left of the bar screen, three pixels wide.
    const uint32_t plate = picture.At(left - 3, top + 2);
    const int r = static_cast<int>(plate >> 16 & 0xFF), g = static_cast<int>(plate >> 8 & 0xFF),
              b = static_cast<int>(plate & 0xFF);
    if (bar.relation == 0) {
      EXPECT_TRUE(g > r + 40 && g > b + 40) << std::hex << plate << ": the player's green";
    }
    if (bar.relation == 3) {
      EXPECT_TRUE(r > g + 40 && r > b + 40) << std::hex << plate << ": the enemy's red";
    }
  }
}

// The sample world with its imagery switched on, close up: a road laid straight through a plains
// hex shows as a band of the road's colour through its centre, and a forest hex shows the forest
// decal's trees; pitched, the forest's tree meshes stand there too (flat, none do).
class ImageryPixels : public StartUpPixels, public testing::WithParamInterface<bool> {};

TEST_P(ImageryPixels, AHexShowsItsRoadItsTerrainDecalAndPitchedItsMeshes) {
  const bool pitched = GetParam();
  program.beginGame = "Marrowsea";
  program.zoom = 0.5f;
  program.speedLevel = 0;
  uint32_t road = 0;
  program.onMapShown = [&] {
    CWorld& world = World();
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    const int midColumn = static_cast<int>(world.map.Width()) / 2, midRow = static_cast<int>(world.map.Height()) / 2;
    int nearest = INT32_MAX;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      const int column = static_cast<int>(cell % world.map.Width()), row = static_cast<int>(cell / world.map.Width());
      const int apart = std::abs(column - midColumn) + std::abs(row - midRow);
      if (world.map.Cell(cell)->TerrainIndex() == 2 && apart < nearest &&
          (world.map.Cell(cell)->LoadOccupancy() & hex_occupancy::kCategoryBits) == 0) {
        road = PackHexPosition(column, row);
        nearest = apart;
      }
    }
    if (road == 0) return;
    HexCell& cell = *world.map.Cell(*world.map.CellIndexOf(road));
    cell.linkSlots[0] = 0x80 | 0 | 5 << 3;  // ends 0 and 5, which lie opposite
    cell.linkSlots[1] = 0;
    cell.linkCountdown = 1;
    cell.confirmedLinkFlags = cell.workingLinkFlags = 0x03;
    world.header.mapFlags |= map_flags::kWorldImagery;
    GuiManager().mapView.RefreshMinimapPicture();  // as the imagery switch does
  };
  int centredAt = -1;
  program.captureWhen = [&] {
    CMapView& view = GuiManager().mapView;
    if (road == 0) return true;
    // The pitch the test sets, not the one the zoom gives.
    Options().flagWords[1] &= ~(1u << 24);
    view.pitchDegrees = pitched ? 35.0f : 0.0f;
    view.ClampCamera();
    if (centredAt < 0) {
      view.CentreOnHex(road);
      centredAt = program.frames;
    }
    const Texture* piece = view.frameResources.routeTextures[0].texture;
    const Texture* decal = view.frameResources.decalTextures[1].texture;
    const Texture* mask = view.frameResources.hexMask;
    if (piece == nullptr || piece->DeviceTex() == nullptr || decal == nullptr || decal->DeviceTex() == nullptr ||
        mask == nullptr || mask->DeviceTex() == nullptr)
      centredAt = program.frames;
    if (program.frames < centredAt + 3) return false;
    // On a loaded machine the view was seen moved off the road after its centring: centre again and
    // wait for three frames drawn from there.
    VisibleHex place;
    if (!VisibleHexOf(view, road, place)) {
      view.CentreOnHex(road);
      centredAt = program.frames;
      return false;
    }
    return true;
  };
  std::optional<std::pair<int, int>> roadAt, forestAt;
  program.atCapture = [&] {
    CMapView& view = GuiManager().mapView;
    const auto screen = [&](uint32_t hex) -> std::optional<std::pair<int, int>> {
      VisibleHex place;
      if (hex == 0 || !VisibleHexOf(view, hex, place)) return std::nullopt;
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
      // Clear of the top bar, the bottom panels and the minimap's host.
      if (!at || at->x < 20 || at->x > 780 || at->y < 60 || at->y > 690) return std::nullopt;
      return std::pair{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y))};
    };
    roadAt = screen(road);
    // A forest hex in view, away from the road's.
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      const uint32_t packed = PackedHexOfCell(view, hex.cellIndex);
      if (!forestAt && packed != road && World().map.Cell(hex.cellIndex)->TerrainIndex() == 3)
        forestAt = screen(packed);
    });
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_TRUE(roadAt.has_value()) << "the road's hex in view";
  EXPECT_TRUE(ColourNear(picture, roadAt->first, roadAt->second, 2, 0xC89A5Au, 24)) << "the road through the centre";
  ASSERT_TRUE(forestAt.has_value()) << "a forest hex in view";
  int trees = 0;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx)
      trees += ColourNear(picture, forestAt->first + dx, forestAt->second + dy, 0, 0x1F4A1Cu, 30) ||
               ColourNear(picture, forestAt->first + dx, forestAt->second + dy, 0, 0x2F6A2Au, 30);
  EXPECT_GT(trees, 20) << "the forest decal's trees";
  // The tree meshes' dark green, which the decal's half-transparent greens over the forest's imagery
  // give only here and there (about a hundred pixels; the meshes, tens of thousands).
  int meshPixels = 0;
  for (int y = 60; y < 690; ++y)
    for (int x = 20; x < 780; ++x) meshPixels += ColourNear(picture, x, y, 0, 0x24502Au, 4);
  if (pitched)
    EXPECT_GT(meshPixels, 5000);
  else
    EXPECT_LT(meshPixels, 500);
}

INSTANTIATE_TEST_SUITE_P(Pitches, ImageryPixels, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Pitched") : std::string("Flat"); });

// The sample world with its imagery switched on (as the map editor's switch does): where the map
// shows open sea, each point shows the colour of the detailed imagery tile's pixel for its map point
// (the tiles of "GRAPHICS\\Imagery", 0.4 map pixels a pixel, one every 1,020 pixels), and the
// minimap shows the imagery's overview. VT_PICTURE_FOLDER keeps the picture.
TEST_F(StartUpPixels, TheSampleWorldWithItsImageryOnShowsTheImageryTiles) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  program.onMapShown = [] {
    World().header.mapFlags |= map_flags::kWorldImagery;
    GuiManager().mapView.RefreshMinimapPicture();
  };
  int loadedAt = -1;
  program.captureWhen = [&] {
    const ImageryTiles& tiles = GuiManager().imageryTiles;
    if (tiles.LoadedCount() == 0 || tiles.PendingCount() != 0) return false;
    if (loadedAt < 0) loadedAt = program.frames;
    return program.frames >= loadedAt + 3;
  };
  struct Sample {
    int x, y;
    uint32_t expected;
  };
  std::vector<Sample> samples;
  program.atCapture = [&] {
    CMapView& view = GuiManager().mapView;
    const CWorld& world = World();
    std::map<std::pair<int, int>, DeviceTexturePtr> tiles;
    const auto imagery = [&](MapPoint point) -> std::optional<uint32_t> {
      const int dx = static_cast<int>(std::fmod(point.x + view.mapWidthPx, view.mapWidthPx) / 0.4f);
      const int dy = static_cast<int>(point.y / 0.4f);
      const int column = std::max(0, dx - 2) / 1020, row = std::max(0, dy - 2) / 1020;
      DeviceTexturePtr& tile = tiles[{column, row}];
      if (!tile && CreateTextureFromFile(ImageryTiles::TilePath(column, row), 0, 0, 1, 0, TextureFormat::kA8R8G8B8,
                                         TexturePool::kScratch, kImageFilterNone, kImageFilterNone, 0, nullptr,
                                         tile) != kResultOk)
        return std::nullopt;
      const TextureLevel& level = tile->Level(0);
      return level.Pixels()[static_cast<size_t>(dy - row * 1020) * level.width + (dx - column * 1020)];
    };
    // Points of open sea clear of the panels and the minimap, near their hex's centre, on hexes
    // without units (whose meshes and bars would cover them). The steps are no multiple of the
    // hexes' (18 and 22 map pixels), so that the points fall at every place within a hex.
    for (int y = 70; y < 680; y += 13) {
      for (int x = 30; x < 780; x += 13) {
        const MapPoint point = view.ScreenToMapPoint(x, y);
        const uint32_t hex = MapHexAtMapPoint(point.x, point.y, static_cast<int>(world.map.Width()),
                                              static_cast<int>(world.map.Height()), world.map.Wraps());
        const auto cell = world.map.CellIndexOf(hex);
        if (!cell || world.map.Cell(*cell)->TerrainIndex() != 0 || world.map.ChainHead(*cell)->load() != nullptr)
          continue;
        const MapPoint centre = HexCentre(HexColumn(hex), HexRow(hex));
        const float apartX =
            std::fabs(std::fmod(point.x - centre.x + 1.5f * view.mapWidthPx, view.mapWidthPx) - 0.5f * view.mapWidthPx);
        if (apartX > 6.0f || std::fabs(point.y - centre.y) > 6.0f) continue;
        if (const auto expected = imagery(point)) samples.push_back({x, y, *expected});
      }
    }
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_GE(samples.size(), 20u) << "open sea in view";
  size_t matching = 0;
  for (const Sample& sample : samples) matching += ColourNear(picture, sample.x, sample.y, 1, sample.expected, 16);
  EXPECT_GE(matching * 10, samples.size() * 9) << matching << " of " << samples.size() << " points";
}

// The sample world with the city names switched on, on the player's capital: its label, a panel
// with the capital's name in light letters, shows under the hex.
TEST_F(StartUpPixels, ACityShowsItsNameUnderItsHex) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  uint32_t capital = 0;
  program.onMapShown = [&] {
    Options().flagWords[1] |= 1u << 20;  // "ovshowcitynames:"
    const CRegion* local = World().localRegion;
    if (local != nullptr) capital = PackHexPosition(local->confirmed.capitalX, local->confirmed.capitalY);
  };
  int centredAt = -1;
  program.captureWhen = [&] {
    if (capital == 0) return true;
    if (centredAt < 0) {
      GuiManager().mapView.CentreOnHex(capital);
      centredAt = program.frames;
    }
    return program.frames >= centredAt + 3;
  };
  std::optional<std::pair<int, int>> capitalAt;
  program.atCapture = [&] {
    CMapView& view = GuiManager().mapView;
    VisibleHex place;
    if (!VisibleHexOf(view, capital, place)) return;
    const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                      {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
    if (at) capitalAt = std::pair{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y))};
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_TRUE(capitalAt.has_value()) << "the capital in view";
  const auto [x, y] = *capitalAt;
  // "HUD_COMPLEX10": 96 by 18, its top 14 pixels under the hex centre.
  EXPECT_GT(picture.BrightCount({x - 44, y + 15, x + 44, y + 31}), 25) << "the name's letters";
}

// The theatre of the player's capital: its name under its centre hex, and the gold badge of an area
// of it that the player knows on the area's hex. The area's hex is set as the day's map pass would
// set it (the first day has not ended yet).
TEST_F(StartUpPixels, ATheatresCentreShowsItsNameAndAKnownAreaOfTheSelectedTheatreItsBadge) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  uint32_t centre = 0, areaHex = 0;
  program.onMapShown = [&] {
    CWorld& world = World();
    const CRegion* local = world.localRegion;
    if (local == nullptr) return;
    const uint32_t capital = PackHexPosition(local->confirmed.capitalX, local->confirmed.capitalY);
    SetViewCenter(world, HexColumn(capital), HexRow(capital));
    const int theatre = GameInterface().selectionTheatre;
    if (theatre <= 0 || static_cast<size_t>(theatre) >= world.theatres.size()) return;
    centre = PackHexPosition(world.theatres[theatre].words12[0], world.theatres[theatre].words12[1]);
    const std::optional<uint32_t> centreCell = world.map.CellIndexOf(centre);
    if (!centreCell) return;
    // A neighbour of the centre in the centre's own area becomes that area's hex, known to the player.
    const HexCell& middle = *world.map.Cell(*centreCell);
    for (int d = 0; d < 6 && areaHex == 0; ++d) {
      const uint32_t next = world.map.Neighbour(centre, d);
      const std::optional<uint32_t> cell = world.map.CellIndexOf(next);
      if (!cell || next == capital) continue;
      const HexCell& hex = *world.map.Cell(*cell);
      if (hex.TheatreIndex() == middle.TheatreIndex() && hex.theatreArea == middle.theatreArea) areaHex = next;
    }
    if (areaHex == 0) return;
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    TheatreAreaRecord& area =
        world.theatreAreas[static_cast<size_t>(theatre) * kAreasPerTheatre + (middle.theatreArea & 0x3F)];
    std::memcpy(reinterpret_cast<uint8_t*>(&area) + kAreaPositionOffset, &areaHex, sizeof areaHex);
    area.regionFlags[local->regionNumber] |= 0x40;
  };
  int centredAt = -1;
  program.captureWhen = [&] {
    if (centre == 0 || areaHex == 0) return true;
    if (centredAt < 0) {
      GuiManager().mapView.CentreOnHex(centre);
      centredAt = program.frames;
    }
    return program.frames >= centredAt + 3;
  };
  std::optional<std::pair<int, int>> centreAt, areaAt;
  program.atCapture = [&] {
    CMapView& view = GuiManager().mapView;
    const auto project = [&](uint32_t hex, std::optional<std::pair<int, int>>& out) {
      VisibleHex place;
      if (!VisibleHexOf(view, hex, place)) return;
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {place.centre.x, view.mapHeightPx - place.centre.y, 0.0f});
      if (at) out = std::pair{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y))};
    };
    project(centre, centreAt);
    project(areaHex, areaAt);
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_TRUE(picture.Whole());
  ASSERT_NE(areaHex, 0u) << "an area hex beside the theatre's centre";
  ASSERT_TRUE(centreAt.has_value() && areaAt.has_value()) << "both in view";
  // "HUD_TH10": the name on a 160 by 18 panel whose top lies 36 pixels under the hex centre.
  const auto [cx, cy] = *centreAt;
  EXPECT_GT(picture.BrightCount({cx - 44, cy + 37, cx + 44, cy + 53}), 25) << "the theatre's name";
  // "HUD_BZ10": a gold frame 12 pixels square just under the area's hex centre.
  const auto [ax, ay] = *areaAt;
  const auto [bounds, gold] = picture.GoldBounds({ax - 10, ay - 1, ax + 10, ay + 15});
  EXPECT_GT(gold, 30) << "the area's badge";
  EXPECT_NEAR(bounds.right - bounds.left, 12, 2);
  EXPECT_NEAR(bounds.bottom - bounds.top, 12, 2);
  EXPECT_NEAR(bounds.top, ay + 1, 2);
}

}  // namespace start_up_pixels_test

namespace start_up_pixels_test {

// The pointer comes to rest on a hex of the map without units: after the screen tooltip's delay and
// the tooltip's show delay the map's tooltip "TOOLTIPMAP" hangs from the pointer (its left edge at the pointer, its
// bottom at the pointer's row) and names that hex's place or position and its terrain.
TEST_F(StartUpPixels, ThePointerAtRestOnTheMapShowsTheHexsTooltip) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  int x = -1, y = -1;
  uint32_t cell = 0;
  program.onMapShown = [&] {
    CWorld& world = World();
    CMapView& view = GuiManager().mapView;
    ForEachVisibleHex(view, [&](const VisibleHex& hex) {
      if (x >= 0) return;
      int units = 0;
      world.ForEachUnitOnHex(hex.cellIndex, [&units](const CUnitList&) {
        ++units;
        return true;
      });
      const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                        {hex.centre.x, view.mapHeightPx - hex.centre.y, 0.0f});
      if (units > 0 || !at || at->x < 200 || at->x > 560 || at->y < 160 || at->y > 400) return;
      x = static_cast<int>(std::lround(at->x));
      y = static_cast<int>(std::lround(at->y));
      cell = hex.cellIndex;
    });
    if (x >= 0) GuiManager().Services().WarpPointer(x, y);
  };
  const CHap* tip = nullptr;
  program.captureWhen = [&] {
    CGuiManager& gui = GuiManager();
    tip = FindHap(gui.ScreenSet(), "TOOLTIPMAP");
    if (x < 0) return true;
    // Opened hidden, the tooltip shows after its show delay and hangs from the pointer the frame after.
    const Cobjects* root = tip != nullptr ? tip->root : nullptr;
    return gui.toolTipShown && root != nullptr && gui.toolTipObject == root &&
           (root->state & object_state::kHidden) == 0 && root->rect[0] == x;
  };
  std::vector<std::string> lines;
  std::string terrain;
  bool hoveredIsTheHex = false;
  ObRect placed{};
  program.atCapture = [&] {
    CWorld& world = World();
    const HexCell* hex = world.map.Cell(cell);
    hoveredIsTheHex = hex != nullptr && GameInterface().hoveredHexCell == hex;
    if (hex != nullptr && hex->TerrainIndex() < world.terrainTypes.size())
      terrain = world.terrainTypes[hex->TerrainIndex()].name;
    if (tip == nullptr || tip->root == nullptr) return;
    placed = tip->root->rect;
    for (const Cobjects* child = tip->root->FirstChild(); child != nullptr; child = child->NextSibling())
      if (const auto* text = dynamic_cast<const Cobstring*>(child)) lines.push_back(text->GetText());
  };
  const Picture picture(Run("-window"), kWidth);
  ASSERT_GE(program.began, 0);
  ASSERT_GE(x, 0) << "a hex without units in view";
  ASSERT_TRUE(picture.Whole());
  EXPECT_TRUE(hoveredIsTheHex) << "the hex under the pointer is the hovered hex";
  ASSERT_EQ(lines.size(), 2u) << "the place and the terrain";
  EXPECT_FALSE(lines[0].empty()) << "its place name or position";
  EXPECT_FALSE(terrain.empty());
  EXPECT_EQ(lines[1], terrain);
  // 180 by 40, hung from the pointer: the tooltip's light box with its words.
  EXPECT_EQ(placed[0], x);
  EXPECT_EQ(placed[3], y);
  EXPECT_EQ(placed[2] - placed[0], 180);
  EXPECT_GT(picture.BrightCount({x + 4, y - 38, x + 176, y - 2}), 40) << "the tooltip's box";
}

// The pointer at rest on the sample world's map, every frame drawn (as the frame-rate measure draws
// them): the map's terrain, grid and borders are put back from the kept picture instead of drawn,
// and each frame that had them put back shows what the same frame drawn whole shows, at rest and
// after each change of what the map shows: a scroll, a zoom, a selection, and the clock running
// with units on the march.
TEST_F(StartUpPixels, AFramePutBackFromTheKeptMapPictureShowsWhatItsWholeDrawingShows) {
  program.beginGame = "Marrowsea";
  program.zoom = 1.0f;
  program.speedLevel = 0;
  FrameRecorder* recorder = nullptr;
  program.onMapShown = [&] {
    recorder = dynamic_cast<FrameRecorder*>(Graphics().Device());
    if (recorder != nullptr) recorder->ShowEveryFrame(true);
    GuiManager().Services().WarpPointer(400, 300);
  };
  const auto scroll = [] {
    CMapView& view = GuiManager().mapView;
    view.cameraX += 40.0f * view.zoom;
    view.cameraY += 24.0f * view.zoom;
    view.ClampCamera();
    view.mapDirty = view.viewChanged = true;
  };
  const auto zoom = [] {
    CMapView& view = GuiManager().mapView;
    view.SetZoom(view.zoom * 1.5f, true);
  };
  bool selected = false;
  const auto select = [&] {
    CWorld& world = World();
    const int local = LocalRegionIndex(world);
    uint32_t unitId = 0;
    ForEachVisibleHex(GuiManager().mapView, [&](const VisibleHex& hex) {
      world.ForEachUnitOnHex(hex.cellIndex, [&](CUnitList& u) {
        if (unitId == 0 && unit_draw::Read(u).owner == local) unitId = u.rec.id;
        return unitId == 0;
      });
    });
    if (unitId != 0) GameInterface().SelectUnit(unitId, true, false);
    selected = unitId != 0;
  };
  const auto run = [] { ::SetGameSpeed(World(), 4, false); };
  struct Step {
    const char* what;
    std::function<void()> change;
    // Frames put back since the change and drawn again whole (a frame after one that changed the
    // device's states cannot be: it started from others), and of them those whose pictures differ.
    int compared = 0, differing = 0;
    size_t firstDifference = 0;
  };
  std::vector<Step> steps{
      {"at rest", [] {}}, {"a scroll", scroll}, {"a zoom", zoom}, {"a selection", select}, {"the clock running", run}};
  size_t step = 0;
  bool changed = false;
  uint32_t tickAtRun = 0;
  program.captureWhen = [&] {
    if (recorder == nullptr || step == steps.size()) return true;
    Step& now = steps[step];
    if (!changed) {
      now.change();
      changed = true;
      tickAtRun = StartUpCapture::LoadTick();
      return false;
    }
    if (Graphics().LastFramePictureKept()) {
      const std::vector<uint32_t> shown = recorder->ReadBackBuffer(), whole = recorder->RedrawShownFrameWhole();
      now.compared += !whole.empty();
      if (!whole.empty() && whole != shown && now.differing++ == 0)
        now.firstDifference = static_cast<size_t>(std::ranges::mismatch(shown, whole).in1 - shown.begin());
    }
    // The clock runs for a while, its units on the march; the other changes are seen at once.
    const bool ran = step + 1 < steps.size() || StartUpCapture::LoadTick() > tickAtRun + 120;
    if (now.compared >= 3 && ran) {
      ++step;
      changed = false;
    }
    return step == steps.size();
  };
  Run("-window");
  ASSERT_GE(program.began, 0);
  ASSERT_NE(recorder, nullptr) << "the frames are drawn through the frame recorder";
  EXPECT_TRUE(selected) << "a unit of the player's in view";
  for (const Step& done : steps) {
    SCOPED_TRACE(done.what);
    EXPECT_GE(done.compared, 3) << "frames with the map's picture put back";
    EXPECT_EQ(done.differing, 0) << "the first differing pixel: " << done.firstDifference % kWidth << ","
                                 << done.firstDifference / kWidth;
  }
}

}  // namespace start_up_pixels_test
