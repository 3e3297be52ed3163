#include "sim/game_session.h"

#include <cstring>
#include <memory>

#include "data/game_options.h"
#include "data/table_file.h"
#include "platform/debug_trace.h"
#include "platform/message_pump.h"
#include "regions/region_player_settings.h"
#include "sim/first_day.h"
#include "sim/fog_of_war_pass.h"
#include "sim/game_files.h"
#include "sim/network_players.h"
#include "sim/saved_game_load.h"
#include "sim/session_log_start.h"
#include "sim/session_setup.h"
#include "sim/session_start.h"
#include "sim/session_threads.h"
#include "units/starting_air_wings.h"
#include "units/unit_schedule_rebuild.h"
#include "world/player_slot_sweep.h"
#include "world/region.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

constexpr uint32_t kInterfaceTimer = 1;
constexpr uint32_t kInterfaceTimerMs = 250;
constexpr uint32_t kPreparedGameOption = 0x20000000u;  // option bit 29: the world holds a prepared game

void CentreViewWhenUnset(CWorld& world) {
  CGameState& state = world.gameState;
  if (state.viewCentreColumn != 0 || state.viewCentreRow != 0) return;
  state.viewCentreColumn = static_cast<int16_t>(world.map.Width() / 2);
  state.viewCentreRow = static_cast<int16_t>(world.map.Height() / 2);
  state.viewCentreCell =
      static_cast<uint32_t>(state.viewCentreRow) * world.map.Width() + static_cast<uint32_t>(state.viewCentreColumn);
}

constexpr uint32_t kFirstLeaderColour = 0xFF0000FFu;
constexpr uint32_t kSecondLeaderColour = 0xFFFF0000u;

// The bloc leaders' slots, when unset, are those of the regions with the settings' reference ids.
void FillBlocLeaderSlots(CWorld& world) {
  const int16_t ids[2] = {world.sessionSettings.regionAllies, world.sessionSettings.regionAxis};
  for (size_t i = 0; i < 2; ++i) {
    uint8_t& slot = world.gameState.blocLeaderSlots[i];
    if (slot != 0) continue;
    if (const CRegion* region = world.FindRegionById(static_cast<uint16_t>(ids[i])); region != nullptr)
      slot = region->regionNumber;
  }
}

void ColourBlocLeaders(CWorld& world) {
  const uint32_t colours[2] = {kFirstLeaderColour, kSecondLeaderColour};
  for (size_t i = 0; i < 2; ++i) {
    const uint8_t slot = world.gameState.blocLeaderSlots[i];
    CRegion* region = slot != 0 ? world.PlayerRegion(slot) : nullptr;
    if (region != nullptr && region->mapColour == 0) region->mapColour = colours[i];
  }
}

bool HoldsGame(CWorld& world) { return world.map.CellCount() != 0 && world.HighestSlot() > 0; }

// Whether the world holds the scenario of that name, as the lobby loaded it to show it.
bool HoldsScenario(const CWorld& world, const std::string& name) {
  const char* held = world.gameState.scenarioName;
  return !name.empty() && std::string(held, strnlen(held, sizeof world.gameState.scenarioName)) == name;
}

// A new game's load: the scenario, its absorbed regions folded into their absorbers and the regions
// left in the player slots. The scenario is read again for its fresh set-up; the choices made in the
// lobby over it (the nation, the difficulty, the rules) stay the session's instead of the scenario's
// own settings: in single player when it is the scenario the lobby shows, in a network game always,
// for every machine holds the record the host sent with its Start, and all begin alike from it.
ResultCode LoadNewGame(CWorld& world, const std::string& name) {
  const bool chosenInLobby = world.Net().multiplayer || HoldsScenario(world, name);
  const SessionSettingsRecord chosen = world.sessionSettings;
  const ResultCode result = LoadScenarioFile(world, name.c_str(), scenario_load_mode::kPrepared, 1, false);
  if (result < 0) return result;
  if (chosenInLobby) static_cast<SessionSettingsRecord&>(world.sessionSettings) = chosen;
  SweepPlayerSlotTables(world);
  return result;
}

// The session's chosen region becomes the local one in single player.
void TakeChosenRegion(CWorld& world) {
  CRegion* region = world.FindRegionById(world.sessionSettings.defaultRegion);
  if (region == nullptr || region->regionNumber == 0) return;
  world.localRegion = region;
  world.gameState.localSlot = region->regionNumber;
}

// In a multiplayer session the local region is the one this machine's network slot plays.
void TakeNetworkSlotsRegion(CWorld& world) {
  const int netSlot = world.Net().localSlot;
  if (netSlot < 0 || netSlot >= kNetSlotCount) return;
  const int slot = world.netSlots[static_cast<size_t>(netSlot)].region;
  world.gameState.localSlot = slot;
  world.localRegion = world.PlayerRegion(slot);
}

}  // namespace

void ShowGameScreen() {}

ResultCode StartGameSession(CWorld& world, bool prepared, bool fromFile, bool keepState, bool mapEditor) {
  const bool loggingOn = (Options().flagWords[3] & GameOptions::kOutLogDefBit) != 0;
  // A saved game brings its schedule lists, each entry with its countdown, so that its units take
  // their turns at the ticks they would have taken them had the game never been saved; every other
  // session files its units afresh.
  if (fromFile) {
    FileUnscheduledUnits(world);
  } else {
    RebuildUnitSchedules(world);
  }
  ApplySessionSettingsToGameState(world);
  if (!prepared)
    ApplyFreshWorldSetUp(world);
  else if (!mapEditor && !(fromFile && !keepState))
    ApplySessionSetUp(world);
  CentreViewWhenUnset(world);
  world.Port().ClearChatLog();
  platform::MainPump().SetTimer(kInterfaceTimer, kInterfaceTimerMs);
  const ResultCode threads = StartSessionThreads(world);
  if (threads < 0) return threads;
  StartSessionLog(world, loggingOn);
  if (!mapEditor && world.localRegion != nullptr) world.Port().PlaySessionMusic(world.localRegion->musicTrack[0]);
  return kResultOk;
}

GameBegin BeginGame(CWorld& world, bool prepared, std::string_view folder) {
  const std::string name = world.mapInfo.MapName();
  const bool fromFile = (world.mapInfo.flags & map_info_flags::kLoadSavedGame) != 0;
  GameBegin begun;
  if (world.Net().multiplayer) world.Port().CloseSessionToJoiners();
  const bool newGame = !prepared && !fromFile;
  if (!prepared) {
    begun.result = fromFile ? LoadSessionSavedGame(world, name, folder) : LoadNewGame(world, name);
    if (begun.result < 0) return begun;
  }
  if (!HoldsGame(world)) {
    DebugTrace("\"%s\" holds no map with regions\n", name.c_str());
    begun.result = kResultFail;
    return begun;
  }
  if (newGame)
    world.sessionSettings.optionFlags &= ~kPreparedGameOption;
  else
    world.sessionSettings.optionFlags |= kPreparedGameOption;
  // The game's own texts; without the file the texts keep their defaults.
  LoadTableFile("LocalText", true);
  if (newGame) {
    world.SetupLoadedScenario(true);
    BoardStartingAirWings(world);
  }
  // The players take their regions: in single player around the region chosen for this machine,
  // in a session the regions of the slots (free slots close), of which this machine's is local.
  const bool multiplayer = world.Net().multiplayer;
  if (!multiplayer && (newGame || world.localRegion == nullptr)) TakeChosenRegion(world);
  ResetNetPlayers(world, true);
  if (multiplayer) TakeNetworkSlotsRegion(world);
  FillBlocLeaderSlots(world);
  if ((world.gameState.fileFlags & game_file_flags::kGameDecided) != 0) {
    begun.decided = true;
    return begun;
  }

  // A new game's first day seeds this machine's sight of the map; a saved game carries none, so the
  // sight is seeded for its local region before the simulation thread's sweeps keep it.
  if (fromFile) SeedSightGrid(world);
  // A new game begins from the scenario itself, not from a prepared game made of it: the fresh set-up
  // that such a game has been through comes first, so that every region, not only the local one,
  // holds its head of state and cabinet (without ministers a computer region's departments do
  // nothing and its economy runs down).
  if (newGame) ApplyFreshWorldSetUp(world);
  // A saved game keeps its values as saved; every other game is set up from the session settings.
  begun.result = StartGameSession(world, true, fromFile, false, false);
  if (begun.result < 0) return begun;
  ColourBlocLeaders(world);
  if (newGame) {
    RunFirstDay(world);
    // From its first day on the world holds a prepared game, as its saves do when they load.
    world.sessionSettings.optionFlags |= kPreparedGameOption;
  }
  if (fromFile) LogGameDigest(world, "Loaded", name);
  return begun;
}

void AnnounceGameEntry(CWorld& world) {
  if (!world.Net().multiplayer) return;
  const int slot = world.gameState.localSlot;
  // The records the peers sent before this machine entered the game go into their regions now.
  const int highest = world.HighestSlot();
  for (int other = 1; other <= highest; ++other)
    if (CRegion* region = world.PlayerRegion(other);
        region != nullptr && other != slot && world.playerSettingsReceived.Has(other))
      CopyPlayerSettingsToRegion(*region, world.playerSettings[static_cast<size_t>(other)]);
  // The local region's record in its slot, as the peers will hold it.
  PlayerSettingWords& words = world.playerSettings[static_cast<size_t>(slot) % world.playerSettings.size()];
  if (const CRegion* local = world.PlayerRegion(slot)) words = PlayerSettingsOfRegion(*local);
  uint8_t payload[kPlayerSettingsPayloadSize];
  std::memcpy(payload, words.data(), sizeof payload);
  SysCommand::Post(world, SysCommand::SysCommandWithPayload(world, sys_command_code::kPlayerSettings, payload), true);
  auto report = std::make_unique<SysCommand>(world, sys_command_code::kReportTick);
  report->rec.argument = world.gameState.currentTick;
  SysCommand::Post(world, std::move(report), true);
}
