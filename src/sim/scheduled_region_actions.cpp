// The scheduled actions on one region and the map: map markers, readiness, money, products, rate
// and level, leader and alignment, technologies, capital, peoples, opinion effects, land returned,
// hex lines, condition checks and the game's end.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/debug_trace.h"
#include "regions/area_settings.h"
#include "sim/scheduled_action_run.h"
#include "sim/session_setup.h"
#include "units/hex_link_lines.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/hex_owner.h"
#include "world/hex_position.h"
#include "world/hotspots.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace code = scheduled_action_code;

constexpr int kTechKind = 1;
constexpr int kUnitTypeKind = 2;
constexpr int32_t kPeaceReadinessLimit = 3;
constexpr int32_t kWarReadinessFloor = 2;
constexpr int kProductRows = 12;

uint32_t ArgumentHex(const ScheduledAction& a, int first) {
  return PackHexPosition(a.arguments[first], a.arguments[first + 1]);
}

// Readiness ("defcon") of both copies: at most 3 at peace, at least 2 at war.
void SetReadiness(ScheduledActionRun& run) {
  const int32_t level = run.action.eventId;
  const bool atWar = run.acting.confirmed.warSet.Any();
  const int32_t defcon = atWar ? std::max(level, kWarReadinessFloor) : std::min(level, kPeaceReadinessLimit);
  InBothCopies(
      [&](bool confirmed) { run.acting.ApplyChange(confirmed, [&](RegionState& state) { state.defcon = defcon; }); });
}

// A new head of state, whose cabinet is filled around it (with no random term: every machine alike).
void SetLeader(ScheduledActionRun& run) {
  run.acting.leaderIndex = static_cast<uint16_t>(run.action.arguments[0]);
  run.acting.SelectLeader(run.world, true, nullptr);
  if (run.action.actionCode == code::kLeader) run.acting.sphere += run.action.values[0];
}

void SetAlignment(ScheduledActionRun& run) {
  const float shift = run.action.values[0];
  const float value = run.action.values[1];
  float& sphere = run.acting.sphere;
  sphere += shift;
  if (value != 0.0f) sphere = value;
  if (shift == 0.0f && value == 0.0f) sphere = 0.0f;
}

// Technology A known, B queued with its prerequisites, unit type C open to the region with the
// technologies it needs, unit type D queued; each only when set and not yet the region's.
void GrantTechnologies(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  CRegion& region = run.acting;
  CWorld& world = run.world;
  if (a.arguments[0] > 0) region.MarkTechKnown(world, a.arguments[0]);
  if (a.arguments[1] > 0 && !region.HasTech(world, a.arguments[1]))
    region.QueueItemWithPrerequisites(world, a.arguments[1], kTechKind);
  const int type = a.arguments[2];
  if (type > 0 && static_cast<size_t>(type) < world.unitTypes.size()) {
    UnitType& record = world.unitTypes[static_cast<size_t>(type)];
    record.regionSet.Add(region.regionNumber);
    for (const uint16_t tech : record.requiredTechs) region.MarkTechKnown(world, tech);
  }
  if (a.arguments[3] > 0 && !region.IsUnitTypeAvailable(world, a.arguments[3]))
    region.QueueItemWithPrerequisites(world, a.arguments[3], kUnitTypeKind);
  world.ResetRegionFactors();
}

// The current rate and level values scaled by VA and VB (each only when above 0), never above 1.
void ScaleRateAndLevel(ScheduledActionRun& run) {
  const float rate = run.action.values[0];
  const float level = run.action.values[1];
  CRegion& region = run.acting;
  if (rate > 0.0f) region.currentRate = std::min(region.currentRate * rate, 1.0f);
  if (level > 0.0f) region.currentLevel = std::min(region.currentLevel * level, 1.0f);
}

// A map marker: a hotspot of the acting region at the hex (C, D), made at the current tick, of
// request kind A and level B. A human region's hotspots live on the machine of its player, so on
// another machine of a multiplayer game the marker is not made.
void PlaceMapMarker(ScheduledActionRun& run) {
  CWorld& world = run.world;
  const int slot = run.acting.regionNumber;
  if (world.Net().multiplayer && run.acting.status == region_status::kActiveHuman && slot != LocalRegionIndex(world))
    return;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(ArgumentHex(run.action, 2));
  if (!cell) return;
  std::lock_guard<std::recursive_mutex> hold(world.hotspots.Lock());
  auto marker = std::make_unique<CHotspot>();
  HotspotRecord& rec = marker->rec;
  rec.position = ArgumentHex(run.action, 2);
  rec.refreshTick = LoadCurrentTick(world);
  rec.owner = static_cast<uint8_t>(slot);
  rec.requestKind = static_cast<uint8_t>(run.action.arguments[0]);
  rec.level = static_cast<uint8_t>(run.action.arguments[1]);
  world.hotspots.Add(slot, std::move(marker));
}

// The acting region's byte of the hex (C, D) in the per-hex region table: the hex's theatre area
// (25) or its theatre (33). A is ored into it, or with A of 0 it becomes B.
void MarkHexByte(ScheduledActionRun& run, bool theatreLayer) {
  const ScheduledAction& a = run.action;
  const std::optional<uint32_t> cell = run.world.map.CellIndexOf(ArgumentHex(a, 2));
  if (!cell) return;
  MarkRegionAreaByte(run.world, *cell, run.acting.regionNumber, theatreLayer, static_cast<uint8_t>(a.arguments[0]),
                     static_cast<uint8_t>(a.arguments[1]));
}

void MoveCapital(ScheduledActionRun& run, uint32_t hex) {
  const RegionState& state = run.acting.confirmed;
  if (hex == PackHexPosition(state.capitalX, state.capitalY)) return;
  InBothCopies([&](bool confirmed) { run.acting.SetCapital(run.world, confirmed, hex, false); });
}

// Land back to the other region: its hexes by origin that the acting region holds, all of them (40),
// those of the theatre area of the hex (A, B) (43) or only that hex (44). An other region out of play
// has its treaties reset first, as a region coming back.
void ReturnLand(ScheduledActionRun& run) {
  CRegion* other = run.NamedOther();
  if (other == nullptr) return;
  CWorld& world = run.world;
  const ScheduledAction& a = run.action;
  std::optional<uint32_t> only;
  const HexCell* area = nullptr;
  if (a.actionCode != code::kReturnLand) {
    only = world.map.CellIndexOf(ArgumentHex(a, 0));
    if (!only) return;
    area = world.map.Cell(*only);
  }
  if (!other->IsActive(false)) other->ResetTreatiesOnStatusChange(world);
  const auto cells = world.map.Cells();
  for (uint32_t index = 0; index < cells.size(); ++index) {
    const HexCell& hex = cells[index];
    if (hex.LoadSecondRegion() != other->regionNumber || hex.LoadOwner() != run.acting.regionNumber) continue;
    if (a.actionCode == code::kReturnHex && index != *only) continue;
    if (a.actionCode == code::kReturnLandOfArea &&
        (hex.theatreArea != area->theatreArea || hex.theatre != area->theatre))
      continue;
    SetHexOwner(world, index, other->regionNumber, false);
  }
}

// The tests of the condition check, by A: 0 the relation class toward the other region is B; 1 the
// tension toward it is at least VA; 2 the treasury is at least VA; 3 the hex (B, C) is the region's;
// 4 the status word is B. Any other A fails: an unknown test never lets an action count as run.
bool ConditionHolds(const ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  const CRegion& region = run.acting;
  switch (a.arguments[0]) {
    case 0:
      return region.GetRelationClass(true, run.OtherSlot()) == a.arguments[1];
    case 1:
      return region.tension[static_cast<size_t>(run.OtherSlot())] >= a.values[0];
    case 2:
      return region.treasury >= a.values[0];
    case 3: {
      const std::optional<uint32_t> cell = run.world.map.CellIndexOf(ArgumentHex(a, 1));
      return cell && run.world.map.Cell(*cell)->LoadOwner() == region.regionNumber;
    }
    case 4:
      return region.status == a.arguments[1];
    default:
      return false;
  }
}

// The game ends with the acting region among the winners; this machine's window hears whether its
// own region is one of them (a region allied with it is not).
void EndGame(ScheduledActionRun& run) {
  CGameState& state = run.world.gameState;
  state.outcome = static_cast<uint32_t>(run.action.arguments[0]);
  state.winners.Add(run.acting.regionNumber);
  PostGameEndMessage(run.world, state.winners.Has(LocalRegionIndex(run.world)));
}

void ResetTreatiesAndCapital(ScheduledActionRun& run) {
  run.acting.ResetTreatiesOnStatusChange(run.world);
  if (run.action.arguments[0] != 0 || run.action.arguments[1] != 0) MoveCapital(run, ArgumentHex(run.action, 0));
}

}  // namespace

bool RunRegionAction(ScheduledActionRun& run) {
  const ScheduledAction& a = run.action;
  CRegion& region = run.acting;
  switch (a.actionCode) {
    case code::kStartHex:
      run.world.gameState.startHex = StartHexOnMap(run.world.map, ArgumentHex(a, 0));
      return true;
    case code::kMapMarker:
      PlaceMapMarker(run);
      return true;
    case code::kReadiness:
      SetReadiness(run);
      return true;
    case code::kTreasury:
      region.treasury += a.values[0];
      return true;
    case code::kProductStock:
      if (a.eventId >= 0 && a.eventId < kProductRows) region.productRows[a.eventId].word[0] += a.values[0];
      return true;
    case code::kLeader:
      SetLeader(run);
      return true;
    case code::kLeaderWithTerm:
      SetLeader(run);
      region.electionDay = LoadClockWord(run.world.gameState.currentDay) + static_cast<uint32_t>(a.arguments[1]);
      return true;
    case code::kAlignmentShift:
      region.sphere += a.values[0];
      return true;
    case code::kTechnologies:
      GrantTechnologies(run);
      return true;
    case 23:
    case 27:
    case 28:
    case 37:
    case 47:
    case 49:
    case 50:
    case 51:
    case 52:
      // Codes that change nothing: only their news is raised.
      return true;
    case code::kRateAndLevel:
      ScaleRateAndLevel(run);
      return true;
    case code::kHexMarks:
    case code::kTheatreMarks:
      MarkHexByte(run, a.actionCode == code::kTheatreMarks);
      return true;
    case code::kFlagNumber:
      region.flagNum = static_cast<int16_t>(a.arguments[0]);
      return true;
    case code::kCapital:
      MoveCapital(run, ArgumentHex(a, 0));
      return true;
    case code::kPeoples:
      // The region's two peoples. The state byte C and the value VA that come with them name fields
      // this record does not identify: they change nothing.
      region.racePrimary = static_cast<uint8_t>(a.arguments[0]);
      region.raceSecondary = static_cast<uint8_t>(a.arguments[1]);
      return true;
    case code::kOpinionEffects:
      // The four values are the effect's scale and its first three weights (world standing, other
      // regions' opinion, civilian approval); the other weights are 0.
      region.ApplyPoliticalEffects(run.world, a.values[0], a.values[1], a.values[2], a.values[3], 0, 0, 0);
      return true;
    case code::kReturnLand:
    case code::kReturnLandOfArea:
    case code::kReturnHex:
      ReturnLand(run);
      return true;
    case code::kHexLine:
      TraceHexLine(run.world, a.eventId, region.regionNumber, ArgumentHex(a, 0), ArgumentHex(a, 2), a.values[0] != 0.0f,
                   0);
      return true;
    case code::kConditionCheck:
      run.ran = ConditionHolds(run);
      return true;
    case code::kGameEnd:
      EndGame(run);
      return true;
    case code::kResetTreatiesAndCapital:
      ResetTreatiesAndCapital(run);
      return true;
    case code::kAlignment:
      SetAlignment(run);
      return true;
    default:
      return false;
  }
}
