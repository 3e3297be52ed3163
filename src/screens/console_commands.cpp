// The console's command lines. Each known line is matched whole and byte for byte; the first one
// equal to the typed line runs. The cheats change this machine's world directly, which only a
// single-player game can allow: in a network game every line is ignored, so no peer ever computes
// a world the others do not.
//
// Window thread. The direct writes to region records and the game state take the simulation lock,
// so they never fall inside a tick in progress; the two war lines go out as game commands.
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "platform/session_log.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr int kSatelliteKinds = 3;
constexpr int kControlBytes = 3;
constexpr uint32_t kVictoryOutcome = 1;
constexpr float kTreasuryGift = 1e10f;

enum class Console {
  kUnlock,
  kLogOn,
  kLogOff,
  kToggle,
  kInstantWin,
  kSatellite,
  kTreasury,
  kMaxSatellite,
  kFullMapShow,
  kRatingsZero,
  kRatingsFull,
  kTechLevel,
  kNoAiInit,
  kCheapTechs,
  kWarBetweenOthers,
  kWarOnPlayer,
};

struct ConsoleLine {
  std::string_view text;
  Console command;
  uint32_t cheatFlag = 0;  // the switch a kToggle line flips
};

// In the order they are compared; the lines before the first cheat need no unlock.
constexpr ConsoleLine kLines[] = {
    {"hrlck xtxmyytfwqh", Console::kUnlock},
    {"log on", Console::kLogOn},
    {"log off", Console::kLogOff},
    {"cheat onedaybuild", Console::kToggle, GameOptions::kCheatOneDayBuild},
    {"cheat allunit", Console::kToggle, GameOptions::kCheatAllUnits},
    {"cheat breakground", Console::kToggle, GameOptions::kCheatBreakGround},
    {"cheat moreoffers", Console::kToggle, GameOptions::kCheatMoreOffers},
    {"cheat eventnow", Console::kToggle, GameOptions::kCheatEventNow},
    {"cheat instantwin", Console::kInstantWin},
    {"cheat satellite", Console::kSatellite},
    {"cheat quorlix", Console::kTreasury},
    {"cheat endday", Console::kToggle, GameOptions::kCheatEndDay},
    {"cheat nomove", Console::kToggle, GameOptions::kCheatNoMove},
    {"cheat maxsat", Console::kMaxSatellite},
    {"cheat fullmapshow", Console::kFullMapShow},
    {"cheat shelovesmenot", Console::kRatingsZero},
    {"cheat shelovesme", Console::kRatingsFull},
    {"cheat finalexam", Console::kTechLevel},
    {"cheat noaiinit", Console::kNoAiInit},
    {"cheat e=mc2", Console::kCheapTechs},
    {"cheat brantu", Console::kWarBetweenOthers},
    {"cheat brantume", Console::kWarOnPlayer},
};
constexpr size_t kLinesWithoutUnlock = 3;

// A player slot that may be drawn into a war: its region exists and is in the game.
CRegion* WarCandidate(CWorld& world, uint32_t slot) {
  CRegion* region = world.PlayerRegion(static_cast<int>(slot));
  return region != nullptr && region->IsActive(false) ? region : nullptr;
}

struct WarDeclaration {
  int region;
  int enemy;
};

// The draws run over the player slots 1..N: slot 0 holds the neutral placeholder, which declares
// no war (its command would be refused), and slot N must be drawn as often as the others.
uint32_t DrawnSlot(uint32_t draw, uint32_t n) { return 1 + draw % n; }

// Two regions, drawn from the frame tick and the session's random word, that are not yet at war.
std::optional<WarDeclaration> PickWarBetweenOthers(CWorld& world, uint32_t tick) {
  const auto n = static_cast<uint32_t>(world.HighestSlot());
  const uint32_t offset = world.sessionSettings.sessionRandom;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = DrawnSlot(tick + i, n);
    const uint32_t b = DrawnSlot(tick + offset + 2 * i, n);
    if (a == b) continue;
    CRegion* first = WarCandidate(world, a);
    if (first == nullptr || WarCandidate(world, b) == nullptr) continue;
    if (first->confirmed.warSet.Has(static_cast<int>(b))) continue;
    return WarDeclaration{static_cast<int>(a), static_cast<int>(b)};
  }
  return std::nullopt;
}

// A region, drawn from the frame tick, that is not yet at war with the player.
std::optional<WarDeclaration> PickWarOnPlayer(CWorld& world, uint32_t tick) {
  const auto n = static_cast<uint32_t>(world.HighestSlot());
  const int local = world.gameState.localSlot;
  const CRegion* player = world.PlayerRegion(local);
  if (player == nullptr) return std::nullopt;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t b = DrawnSlot(tick + i, n);
    if (static_cast<int>(b) == local || WarCandidate(world, b) == nullptr) continue;
    if (player->confirmed.warSet.Has(static_cast<int>(b))) continue;
    return WarDeclaration{static_cast<int>(b), local};
  }
  return std::nullopt;
}

void PostWar(CWorld& world, const WarDeclaration& war) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, command_code::kDeclareWar, war.region);
  command->rec.arg1 = war.enemy;
  CGameCommand::Post(world, std::move(command), true);
}

void SetRatings(CRegion& region, float value) {
  region.worldIntegrity = value;
  region.domSubsidyRating = value;
  region.internationalStanding = value;
}

void LaunchSatellites(CRegion& region) {
  for (int k = 0; k < kSatelliteKinds; ++k) {
    if (region.programmeStock[k] < 0xFFFF) ++region.programmeStock[k];
    region.programmeDaysLeft[k] = 1.0f;
  }
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  for (RegionState* state : {&region.confirmed, &region.working})
    for (uint8_t& ordered : state->programmesOnOrder)
      if (ordered < 0xFF) ++ordered;
}

void FillSatellites(CRegion& region) {
  for (int k = 0; k < kSatelliteKinds; ++k) {
    if (region.programmeUsed[k] < 0xFFFF) ++region.programmeUsed[k];
    region.programmeReadiness[k] = 1.0f;
  }
}

// The changes made to the world's records, under the simulation lock.
void RunWorldCheat(CWorld& world, Console command) {
  std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  CRegion* local = world.PlayerRegion(world.gameState.localSlot);
  switch (command) {
    case Console::kInstantWin:
      world.gameState.outcome = kVictoryOutcome;
      world.gameState.winners.Add(world.gameState.localSlot);
      PostGameEndMessage(world, true);
      return;
    case Console::kNoAiInit:
      for (int slot = 1; slot <= world.HighestSlot(); ++slot)
        if (CRegion* region = world.PlayerRegion(slot)) std::memset(ControlBytes(region->confirmed), 0, kControlBytes);
      return;
    case Console::kCheapTechs:
      for (TechRecord& tech : world.techs) tech.cost = 1.0f;
      return;
    default:
      break;
  }
  if (local == nullptr) return;
  switch (command) {
    case Console::kSatellite:
      LaunchSatellites(*local);
      return;
    case Console::kTreasury:
      local->treasury += kTreasuryGift;
      return;
    case Console::kMaxSatellite:
      FillSatellites(*local);
      return;
    case Console::kRatingsZero:
      SetRatings(*local, 0.0f);
      return;
    case Console::kRatingsFull:
      SetRatings(*local, 1.0f);
      return;
    case Console::kTechLevel:
      local->techLevel += 1.0f;
      return;
    default:
      return;
  }
}

}  // namespace

void CGameInterface::ExecuteConsoleCommand(const char* text) {
  CWorld& world = TheWorld();
  if (text == nullptr || world.Net().multiplayer) return;
  const std::string_view typed(text);
  const ConsoleLine* line = nullptr;
  for (const ConsoleLine& known : kLines)
    if (known.text == typed) {
      line = &known;
      break;
    }
  if (line == nullptr) return;
  const bool cheat = line >= kLines + kLinesWithoutUnlock;
  if (cheat && (world.sessionSettings.optionFlags & session_options::kCheatsAllowed) == 0) return;

  GameOptions& options = Options();
  switch (line->command) {
    case Console::kUnlock:
      world.sessionSettings.optionFlags |= session_options::kCheatsAllowed;
      return;
    case Console::kLogOn:
      options.flagWords[3] |= GameOptions::kOutLogDefBit;
      SessionLog().SetLogging(true);
      return;
    case Console::kLogOff:
      options.flagWords[3] &= ~GameOptions::kOutLogDefBit;
      SessionLog().SetLogging(false);
      return;
    case Console::kToggle: {
      std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
      // The AI threads read the switches without the lock.
      std::atomic_ref<uint32_t>(options.flagWordAfter).fetch_xor(line->cheatFlag, std::memory_order_relaxed);
      return;
    }
    case Console::kFullMapShow: {
      uint32_t& word = options.flagWords[player_option::kFullMapShow.word];
      word ^= player_option::kFullMapShow.bit;
      const bool on = IsOn(options, player_option::kFullMapShow);
      if (Cobjects* holder = Gui().gameScreenParent) {
        const uint32_t state = on ? holder->state | object_state::kHidden : holder->state & ~object_state::kHidden;
        holder->SetState(state, true);
      }
      return;
    }
    case Console::kWarBetweenOthers:
    case Console::kWarOnPlayer: {
      std::optional<WarDeclaration> war;
      {
        std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
        const uint32_t tick = Gui().frameTick;
        war = line->command == Console::kWarOnPlayer ? PickWarOnPlayer(world, tick) : PickWarBetweenOthers(world, tick);
      }
      if (war) PostWar(world, *war);
      return;
    }
    default:
      RunWorldCheat(world, line->command);
      return;
  }
}
