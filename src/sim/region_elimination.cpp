// The end-of-day check of a region's survival. A lost capital falls back on the saved one; a region
// left without land, people or capital is eliminated: its hexes go to the regions around it, its
// units to whoever holds the ground they stand on, every player is told, and in single player the
// conquered region is offered to the local player or released to its conqueror.
//
// Runs on the simulation thread on every machine and decides from the confirmed state alone; only
// what this machine shows its own player (events of the local region, the offer) differs.
#include <string>

#include "data/localized_texts.h"
#include "world/announcement.h"
#include "world/elimination_phrase.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kCapitalMovedOwn = 455;  // the capital was no city of the region's
constexpr int kCapitalMovedAll = 328;
constexpr int kCapitalLostOwn = 334;  // the capital was taken
constexpr int kCapitalLostAll = 335;
constexpr int kEliminatedAll = 358;
constexpr int kEliminatedEnemy = 995;  // told to the local player, by its relation
constexpr int kEliminatedAlly = 996;
constexpr int kEliminatedOther = 997;
constexpr uint8_t kCapitalOnlyGameKind = 1;  // a game that ends with the capital: no falling back
constexpr float kLeastPopulation = 1.0f;
constexpr uint32_t kConquestMark = 0x1;
constexpr uint32_t kConquestOffered = 96;  // the window's game event: the local player decides
constexpr uint32_t kChatToEverybody = 0xFFFFFFFFu;

uint32_t Position(int16_t x, int16_t y) { return PackHexPosition(x, y); }
bool HasCapital(const RegionState& state) { return state.capitalX != 0 || state.capitalY != 0; }
bool HasSavedCapital(const CRegion& region) { return region.savedCapitalX != 0 || region.savedCapitalY != 0; }

void SetCapitalBoth(CRegion& region, int16_t x, int16_t y) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  for (const bool copy : {false, true}) {
    region.State(copy).capitalX = x;
    region.State(copy).capitalY = y;
  }
}

const HexCell* CellAt(CWorld& world, uint32_t position) {
  const std::optional<uint32_t> index = world.map.CellIndexOf(position);
  return index ? world.map.Cell(*index) : nullptr;
}

// The saved capital can take the capital's place only while it is the region's own ground: a saved
// capital lost too would be fallen back on every day, with its news, and leave the capital abroad.
bool SavedCapitalHeld(CWorld& world, const CRegion& region) {
  if (!HasSavedCapital(region)) return false;
  const HexCell* hex = CellAt(world, Position(region.savedCapitalX, region.savedCapitalY));
  return hex != nullptr && hex->LoadOwner() == region.regionNumber;
}

void CheckCapital(CWorld& world, CRegion& region) {
  RegionState& state = region.confirmed;
  const int self = region.regionNumber;
  if (!HasCapital(state)) {
    if (SavedCapitalHeld(world, region)) SetCapitalBoth(region, region.savedCapitalX, region.savedCapitalY);
    return;
  }
  const uint32_t capital = Position(state.capitalX, state.capitalY);
  const HexCell* hex = CellAt(world, capital);
  const int owner = hex != nullptr ? hex->LoadOwner() : 0;
  const uint32_t saved = Position(region.savedCapitalX, region.savedCapitalY);
  const bool fallBack = SavedCapitalHeld(world, region) && saved != capital;
  if (owner == self) {
    if ((hex->cellFlags & hex_cell_flags::kCity) != 0) return;
    if (fallBack) {
      region.RaiseEvent(world, self, kCapitalMovedOwn, nullptr, capital, 0, 0, 0, 0, false);
      region.RaiseEventForAll(world, kCapitalMovedAll, kCapitalMovedAll, kCapitalMovedAll, kCapitalMovedAll, nullptr,
                              saved, capital, 0, 0, 0);
      SetCapitalBoth(region, region.savedCapitalX, region.savedCapitalY);
    } else {
      SetCapitalBoth(region, 0, 0);
    }
    return;
  }
  if (world.sessionSettings.victoryType != kCapitalOnlyGameKind && fallBack) {
    const auto taker = static_cast<uint32_t>(owner);
    region.RaiseEvent(world, self, kCapitalLostOwn, nullptr, saved, taker, capital, 0, 0, false);
    region.RaiseEventForAll(world, kCapitalLostAll, kCapitalLostAll, kCapitalLostAll, kCapitalLostAll, nullptr, saved,
                            taker, capital, 0, 0);
    SetCapitalBoth(region, region.savedCapitalX, region.savedCapitalY);
    return;
  }
  SetCapitalBoth(region, 0, 0);
}

// Every player hears of it: the news for all, the local player's own by its relation to the region,
// and one chat line from one machine.
void TellEveryPlayer(CWorld& world, CRegion& region) {
  const int self = region.regionNumber;
  region.RaiseEventForAll(world, kEliminatedAll, kEliminatedAll, kEliminatedAll, kEliminatedAll, nullptr,
                          static_cast<uint32_t>(self), 0, 0, 0, 0);
  if (CRegion* local = world.localRegion; local != nullptr && local != &region) {
    const int relation = local->GetRelationClass(true, self);
    const int id = relation == relation_class::kAllied  ? kEliminatedAlly
                   : relation == relation_class::kAtWar ? kEliminatedEnemy
                                                        : kEliminatedOther;
    local->RaiseEvent(world, self, id, nullptr, static_cast<uint32_t>(self), 0, 0, 0, 0, false);
  }
  const std::string& phrase = LocalizedEntry(LocalTexts().localphrases, kEliminationPhrase);
  AnnounceToEveryPlayer(world, world.Net().localSlot, kChatToEverybody,
                        std::to_string(self) + " " + region.GetName(world) + " " + phrase);
}

// Single player: marks the regions that took the eliminated region's land, with their bloc leaders.
// The local player, at war with it and among them, is offered the conquered region (true); else the
// last such region at war with it, other than the local one, is its conqueror (0 = none).
bool OfferOrFindConqueror(CWorld& world, CRegion& region, int& conqueror) {
  const int self = region.regionNumber;
  const uint32_t count = world.map.CellCount();
  for (uint32_t cell = 0; cell < count; ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    const int owner = hex.LoadOwner();
    if (hex.secondRegion != self || owner == self || owner == 0) continue;
    CRegion* taker = world.PlayerRegion(owner);
    if (taker == nullptr) continue;
    taker->conquestFlags |= kConquestMark;
    if (taker->parentRegion == 0) continue;
    if (CRegion* leader = world.FindRegionById(taker->parentRegion)) leader->conquestFlags |= kConquestMark;
  }
  const RegionSet& enemies = region.confirmed.warSet;
  CRegion* local = world.localRegion;
  if (local != nullptr && enemies.Has(local->regionNumber) && (local->conquestFlags & kConquestMark) != 0) {
    world.conquestOffered.store(self, std::memory_order_relaxed);
    world.Port().PostGameEvent(kConquestOffered);
    return true;
  }
  conqueror = 0;
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    const CRegion* other = world.PlayerRegion(j);
    if (other == nullptr || other == &region || other == local || !RegionIsActive(other, false)) continue;
    if ((other->conquestFlags & kConquestMark) != 0 && enemies.Has(j)) conqueror = j;
  }
  return false;
}

}  // namespace

void CRegion::CheckElimination(CWorld& world, int force, int winOutcome, int lossOutcome) {
  const int32_t current = LoadStatus();
  if (current == region_status::kNone || current == region_status::kPlaceholder ||
      current == region_status::kEliminated)
    return;
  if (force == 0) CheckCapital(world, *this);

  if (dayHexPopulation + unplacedPopulation < kLeastPopulation) unplacedPopulation = 0.0f;
  const bool peopled = dayHexPopulation + unplacedPopulation >= kLeastPopulation;
  if (force == 0 && dayTerritory > 0 && peopled && HasCapital(confirmed)) return;

  StoreStatus(region_status::kEliminated);
  ReassignHexesOnDefeat(world);
  UpdateSchedulesAfterChange(world, false);

  const bool firstBatch = world.gameState.batchCounter == 0;
  if (!firstBatch) TellEveryPlayer(world, *this);
  const uint32_t ended = ApplyDefeatTerms(world, static_cast<uint32_t>(winOutcome), static_cast<uint32_t>(lossOutcome));
  if (ended != 0 || firstBatch || world.localRegion == this) return;

  int conqueror = 0;
  if (!world.Net().multiplayer && OfferOrFindConqueror(world, *this, conqueror)) return;
  if (conqueror != 0) ReleaseRegion(world, conqueror);
}
