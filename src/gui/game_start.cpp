#include "gui/game_start.h"

#include <string>
#include <utility>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/interface_tables.h"
#include "gui/loading_wait.h"
#include "gui/opening_tip.h"
#include "net/game_messages.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "regions/network_player_start.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "sim/game_files.h"
#include "sim/game_session.h"
#include "sim/game_start_step.h"
#include "sim/saved_game_load.h"
#include "units/starting_air_wings.h"
#include "world/hex_position.h"
#include "world/player_slot_sweep.h"
#include "world/region.h"
#include "world/sys_command.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

// The host marks a started game with both bits.
constexpr uint32_t kStartedBits = map_info_flags::kHostStarted | map_info_flags::kStarted;

// The game the world's map information names, taken before the load: a load that fails may clear
// that information along with the rest of the world.
struct NamedGame {
  std::string name;
  bool saved = false;

  static NamedGame Of(const CWorld& world) {
    return {world.mapInfo.MapName(), (world.mapInfo.flags & map_info_flags::kLoadSavedGame) != 0};
  }
};

// The lobby's message says why a game did not load; a game that loads clears it.
ResultCode TellWhetherLoaded(const NamedGame& game, ResultCode result) {
  std::string& message = App().messageText;
  if (result >= 0) {
    message.clear();
    return result;
  }
  if (game.saved)
    message = "The saved game \"" + game.name + "\" could not be loaded: its file is missing or damaged.";
  else
    message =
        "The scenario \"" + game.name + "\" could not be loaded: its file or the map it names is missing or damaged.";
  return result;
}

// The region of the session's chosen id, when the set-up gave it a player slot.
void TakeChosenRegion(CWorld& world) {
  CRegion* region = world.FindRegionById(world.sessionSettings.defaultRegion);
  if (region == nullptr || region->regionNumber == 0) return;
  world.localRegion = region;
  world.gameState.localSlot = region->regionNumber;
}

}  // namespace

ResultCode StartGameFromSettings(CWorld& world) {
  GuiManager().gameStartPlayer = world.mapInfo.player;
  const NamedGame game = NamedGame::Of(world);
  if (game.saved) return TellWhetherLoaded(game, LoadSessionSavedGame(world, game.name));

  const ResultCode result =
      TellWhetherLoaded(game, LoadScenarioFile(world, game.name.c_str(), scenario_load_mode::kSession, 1, false));
  if (result < 0) return result;
  SweepPlayerSlotTables(world);
  // The set-up that gives the regions their player slots stands in for the session start's.
  world.SetupLoadedScenario(true);
  BoardStartingAirWings(world);
  if (!world.Net().multiplayer) TakeChosenRegion(world);
  return result;
}

ResultCode HostStartGame(CWorld& world, const char* name, uint32_t flags, uint8_t player) {
  world.mapInfo.SetMapName(StoredName(name));
  world.mapInfo.player = player;
  world.mapInfo.flags = (world.mapInfo.flags & ~(map_info_flags::kLoadSavedGame | kStartedBits)) |
                        (flags & map_info_flags::kLoadSavedGame);
  // A session resumes a saved game from the host's bytes on every machine: the host reads its file
  // once, loads those bytes and sends them.
  const bool resumed = (flags & map_info_flags::kLoadSavedGame) != 0 && world.Net().multiplayer;
  if (resumed && KeepSessionSavedGame(world, world.mapInfo.MapName()) < 0)
    return TellWhetherLoaded(NamedGame::Of(world), kResultFail);
  const ResultCode result = StartGameFromSettings(world);
  if (result < 0) return result;
  if (world.Net().multiplayer) {
    // The game's name and rules go with the start command that makes each peer load the same game:
    // with the command alone a peer loaded no name at all.
    SendGameChoice(NetStage(), world, 0);
  }
  world.mapInfo.flags |= kStartedBits;
  return result;
}

void EnterGame(CWorld& world) {
  GuiManager().EnterGameScreens();
  // The lobby's choice of government is the player's once: a later game starts without it.
  if (CRegion* local = world.PlayerRegion(world.gameState.localSlot))
    ApplyChosenPosture(world, *local, std::exchange(GameInterface().chosenGovernment, uint8_t{0}));
  ShowGameStartStep(world, true, true);
  AnnounceGameEntry(world);
  OpenLoadingWait(GuiManager(), world);
}

bool ShowGameStartStep(CWorld& world, bool first, bool show) {
  if (IsHotSeatSession(world)) {
    if (!TakeNextHotSeatPlayer(world, first)) return true;
    GuiManager().OpenTitleBar(true);
    return false;
  }
  // The session's start made the local slot's region the local one before its threads began, and
  // they read it: it is written again only where it differs, as a write of the same pointer would
  // still race with them.
  if (CRegion* local = world.PlayerRegion(world.gameState.localSlot); world.localRegion != local)
    world.localRegion = local;
  CGuiManager& gui = GuiManager();
  if (first) gui.OpenTitleBar(show);
  if (!show) return true;
  // The map opens on the player's capital (where the region has one) at the zoom of 1; a saved game
  // then looks where its player left the view, the capital still selected.
  if (world.localRegion != nullptr) CentreViewOnCapital(world, *world.localRegion);
  gui.mapView.SetZoom(1.0f, true);
  gui.mapView.CentreOnHex(PackHexPosition(world.gameState.viewCentreColumn, world.gameState.viewCentreRow));
  gui.mapView.ShowView(std::exchange(world.loadedView, {}));
  ShowOpeningTip(gui, Options(), UiTables().tipsOfDay, GameInterface().tutorialActive);
  PostStartEventNews(world);
  return true;
}

ResultCode BeginAndEnterGame(CWorld& world, std::string_view folder) {
  const NamedGame game = NamedGame::Of(world);
  const GameBegin begun = BeginGame(world, false, folder);
  if (TellWhetherLoaded(game, begun.result) < 0) return begun.result;
  if (begun.decided) {
    DebugTrace("the game \"%s\" is already decided\n", world.mapInfo.MapName().c_str());
    return begun.result;
  }
  EnterGame(world);
  return begun.result;
}

void CGuiManager::StartNetworkPlayer(int slot) { ::StartNetworkPlayer(World(), slot); }
