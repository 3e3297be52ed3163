/*
 * Moves the local slot through one machine's human players and applies a begun game's start event
 * and chosen posture. The turn search resumes from the local slot and the event's news goes to
 * that slot's region, so the slot must be set before the news is posted.
 */
#include "sim/game_start_step.h"

#include <algorithm>
#include <iterator>

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHotSeatSession = 1;
constexpr float kWelcomeSupport = 0.75f;
constexpr float kPostureCostScale = 0.2f;

void TakeLocalSlot(CWorld& world, int slot) {
  world.gameState.localSlot = slot;
  world.localRegion = world.PlayerRegion(slot);
}

}  // namespace

bool IsHotSeatSession(const CWorld& world) { return world.gameState.sessionKind == kHotSeatSession; }

bool TakeNextHotSeatPlayer(CWorld& world, bool first) {
  const int highest = world.HighestSlot();
  // The local slot is the search's cursor: from 2 it resumes at 3, and after a false answer left
  // it at 0, at 1.
  for (int slot = first ? 1 : world.gameState.localSlot + 1; slot <= highest; ++slot) {
    const CRegion* region = world.PlayerRegion(slot);
    if (region != nullptr && region->LoadStatus() == region_status::kActiveHuman) {
      TakeLocalSlot(world, slot);
      return true;
    }
  }
  TakeLocalSlot(world, 0);
  return false;
}

void PostStartEventNews(CWorld& world) {
  const uint32_t event = world.gameState.startEvent;
  if (event == 0) return;
  const int slot = world.gameState.localSlot;
  if (CRegion* region = world.PlayerRegion(slot); region != nullptr)
    region->PostEventNews(world, false, static_cast<int>(event), slot, 0, nullptr, 0, 0, 0, 0, 0, 0);
  // Cleared even when the slot has no region; the event is then dropped.
  world.gameState.startEvent = 0;
}

void ApplyChosenPosture(CWorld& world, CRegion& region, int posture) {
  if (world.Net().multiplayer || posture <= 0 || posture == region.govType) return;
  if (posture >= static_cast<int>(std::size(region.governmentSupport))) return;
  const float support = region.governmentSupport[posture];
  // Support of 0.25 gives d = 0.5 x 0.2 = 0.1; from 0.75 up, d is 0 and the change is free.
  const float d = std::max(kWelcomeSupport - support, 0.0f) * kPostureCostScale;
  if (d > 0.0f) {
    region.ApplyPoliticalEffects(world, -d, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, -0.5f);
    region.ApplyPoliticalEffects(world, d * 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
  }
  region.govType = static_cast<uint8_t>(posture);
}
