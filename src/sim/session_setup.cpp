#include "sim/session_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "data/game_date.h"
#include "platform/float_mode.h"
#include "regions/region_player_settings.h"
#include "regions/world_day_passes.h"
#include "sim/due_scheduled_actions.h"
#include "sim/session_start.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/session_random.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr std::array<float, 6> kLevelScale = {0.2f, 0.5f, 1.0f, 2.0f, 4.0f, 6.0f};
constexpr uint32_t kDefaultStartEvent = 499;
constexpr int kStartDrawHigh = 5;
constexpr uint8_t kFundsHalved = 1;
constexpr uint8_t kFundsQuadrupled = 3;
constexpr uint8_t kStanceMixed = 4;
constexpr int kFullVariationLevel = 4;
constexpr uint32_t kFullVariationOption = 0x80000000u;  // option bit 31
constexpr uint32_t kAlignedStartOption = 0x2000000u;    // option bit 25: dates from the start record
constexpr uint32_t kGameKindOneOption = 0x200u;         // option bit 9
constexpr int kTicksPerDay = 1440;
constexpr int kDefaultLengthYears = 50;
constexpr uint8_t kUntilVictoryDate = 255;
constexpr int kReviewYears = 4;
constexpr uint16_t kSpecialUnitType = 6001;
constexpr uint32_t kKeptAtStartMove = 0x400;  // move flag of a unit the "nounits:" start keeps

// Rounds half away from zero, whatever the thread's rounding mode.
int32_t Rounded(double value) { return platform::TruncateToInt32(value < 0 ? value - 0.5 : value + 0.5); }

template <typename Visit>
void ForEachActiveRegion(CWorld& world, Visit&& visit) {
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); RegionIsActive(region, false)) visit(slot, *region);
}

// In single player the local region takes the attitude chosen in the lobby, with the band it puts
// the region in, and fills its cabinet afresh (its head of state stays).
void SetUpLocalRegion(CWorld& world, SessionRandom& random) {
  CRegion* local = world.localRegion;
  if (world.Net().multiplayer || local == nullptr) return;
  if (const std::optional<float> attitude = world.sessionSettings.startAttitude) {
    local->attitude = std::clamp(*attitude, -1.0f, 1.0f);
    local->band = BandOfAttitude(local->attitude);
  }
  local->SelectLeader(world, true, &random);
}

void DrawStartBytes(CWorld& world, SessionRandom& random) {
  ForEachActiveRegion(world, [&](int, CRegion& region) {
    for (uint8_t& draw : region.startDraws) draw = static_cast<uint8_t>(random.RandomInt(0, kStartDrawHigh));
  });
}

// The funds mode, and "debtfree:": a region that starts without national debt books no initial loans on
// its first day (they follow its debt ratio).
void ApplyFundsMode(CWorld& world) {
  const uint8_t mode = world.sessionSettings.initialFunds;
  const bool debtFree = (world.sessionSettings.setupFlags & session_setup::kDebtFree) != 0;
  ForEachActiveRegion(world, [&](int, CRegion& region) {
    if (mode == kFundsHalved) region.treasury *= 0.5f;
    if (mode == kFundsQuadrupled) region.treasury *= 4.0f;
    if (debtFree) {
      region.nationalDebt = 0.0f;
      region.nationalDebtGdp = 0.0f;
    }
  });
}

// The start stocks by the session's levels: the world's own region (slot 0) holds its rows' stocks
// divided by the economy level's scale (levels above 4 count as 4), each active region its stocks
// but the services' multiplied by the production level's scale, one level more for a human region
// when the economy level is below 2. Services (row 7) are never stocked.
void ScaleStartStocks(CWorld& world) {
  constexpr int kScaledRows = 11;
  constexpr int kServicesRow = 7;
  constexpr int kHighestEconomyLevel = 4;
  constexpr int kHumanBonusBelowEconomy = 2;
  const int economy = world.sessionSettings.difficulty[1];
  const int production = world.sessionSettings.resources;
  if (CRegion* worldRegion = world.PlayerRegion(0)) {
    const float scale = SessionLevelScale(std::min(economy, kHighestEconomyLevel));
    for (int row = 0; row < kScaledRows; ++row) worldRegion->productRows[row].word[product_row::kStock] /= scale;
  }
  ForEachActiveRegion(world, [&](int, CRegion& region) {
    const bool bonus = region.status == region_status::kActiveHuman && economy < kHumanBonusBelowEconomy;
    const float scale = SessionLevelScale(production + (bonus ? 1 : 0));
    for (int row = 0; row < kScaledRows; ++row)
      if (row != kServicesRow) region.productRows[row].word[product_row::kStock] *= scale;
  });
}

float ClampedRating(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The AI-activity term on the ratings: a human region gains it on its two approvals and its two
// integrities, a computer-led region loses it on the integrities.
void ApplyActivityToRatings(CRegion& region, float activityTerm) {
  if (region.LoadStatus() == region_status::kActiveHuman) {
    region.civApproval = ClampedRating(region.civApproval + activityTerm);
    region.milApproval = ClampedRating(region.milApproval + activityTerm);
  }
  const float integrityTerm = region.LoadStatus() == region_status::kActiveHuman ? activityTerm : -activityTerm;
  region.worldIntegrity = ClampedRating(region.worldIntegrity + integrityTerm);
  region.treatyIntegrity = ClampedRating(region.treatyIntegrity + integrityTerm);
}

// The stance's change of (tension, opinion, regard) toward one region, by mode.
struct StanceChange {
  float tension, opinion, regard;
};
constexpr std::array<StanceChange, 4> kStanceChanges = {{
    {0.0f, 0.0f, 0.0f},     // 0: none
    {-0.3f, 0.5f, 0.5f},    // 1
    {-0.3f, 0.1f, 0.1f},    // 2
    {0.25f, -0.2f, -0.2f},  // 3
}};

void ApplyAiStances(CWorld& world) {
  const SessionSettings& settings = world.sessionSettings;
  const float activityTerm = 0.2f - static_cast<float>(settings.difficulty[2]) * 0.1f;
  const int variation =
      (settings.optionFlags & kFullVariationOption) != 0 ? kFullVariationLevel : settings.relationsEffect;
  const float variationFactor = static_cast<float>(variation) * 0.75f + 0.25f;
  ForEachActiveRegion(world, [&](int slot, CRegion& region) {
    ApplyActivityToRatings(region, activityTerm);
    if (region.LoadStatus() == region_status::kActiveHuman) return;
    int mode = settings.aiStance;
    if (mode == kStanceMixed)
      mode = static_cast<int>(
          (static_cast<uint32_t>(Rounded(region.creditRating)) + settings.sessionRandom + static_cast<uint32_t>(slot)) &
          3u);
    const StanceChange change = mode < 4 ? kStanceChanges[static_cast<size_t>(mode)] : kStanceChanges[0];
    ForEachActiveRegion(world, [&](int other, CRegion& otherRegion) {
      if (other == slot) return;
      float& tension = region.tension[other];
      float& opinion = region.opinion[other];
      float& regard = region.regard[other];
      tension += change.tension;
      opinion += change.opinion;
      regard += change.regard;
      if (variation != 0) {
        tension *= variationFactor;
        opinion *= variationFactor;
        regard *= variationFactor;
      }
      if (otherRegion.LoadStatus() == region_status::kActiveHuman) tension -= activityTerm;
      tension = std::clamp(tension, 0.0f, 1.0f);
      opinion = std::clamp(opinion, -1.0f, 1.0f);
      regard = std::clamp(regard, -1.0f, 1.0f);
    });
  });
}

// "nounits:": a game that starts without units keeps only its placed structures, the units flagged to
// stay and the special units.
void RemoveStartUnits(CWorld& world) {
  if ((world.sessionSettings.setupFlags & session_setup::kNoUnits) == 0) return;
  std::vector<CUnitList*> removed;
  world.ForEachUnit([&](CUnitList& unit) {
    if ((unit.rec.flags & unit_flags::kStructure) == 0 && (unit.rec.moveFlags & kKeptAtStartMove) == 0 &&
        unit.rec.typeNumber != kSpecialUnitType)
      removed.push_back(&unit);
    return true;
  });
  for (CUnitList* unit : removed) world.RemoveUnit(unit);
}

bool IsTimedGameKind(uint8_t kind) { return kind >= 3 && kind <= 9; }

void ApplySessionDates(CWorld& world) {
  const SessionSettings& settings = world.sessionSettings;
  CGameState& state = world.gameState;
  if (settings.startDay != 0) state.currentDay = settings.startDay;
  if (settings.fastForwardDays > 0) {
    state.currentDay += static_cast<uint32_t>(Rounded(settings.fastForwardDays));
    state.currentTick += static_cast<uint32_t>(Rounded(static_cast<double>(settings.fastForwardDays) * kTicksPerDay));
  }
  state.closingDay = settings.victoryDay;
  if (state.closingDay == 0 && IsTimedGameKind(settings.victoryType) && settings.gameLength != kUntilVictoryDate) {
    GameDate closing;
    closing.dayNumber = static_cast<int32_t>(state.currentDay);
    DayNumberToDate(closing);
    if (settings.gameLength == 0)
      AddYearsToDate(closing, kDefaultLengthYears);
    else
      AddMonthsToDate(closing, settings.gameLength);
    state.closingDay = static_cast<uint32_t>(closing.dayNumber);
  }
  state.startDay = state.currentDay;
}

// A region whose review is due by the start is next reviewed four years on, two days later per slot so
// the reviews fall apart.
void ScheduleReviews(CWorld& world) {
  const uint32_t today = world.gameState.currentDay;
  GameDate review;
  review.dayNumber = static_cast<int32_t>(today);
  DayNumberToDate(review);
  AddYearsToDate(review, kReviewYears);
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (region == nullptr || region->reviewDay > today) continue;
    region->reviewDay = static_cast<uint32_t>(review.dayNumber + 2 * slot);
  }
}

constexpr int kTicksLeftOnTheFirstDay = 1439;

}  // namespace

uint32_t StartHexOnMap(const HexMap& map, uint32_t position) {
  const std::optional<uint32_t> cell = map.CellIndexOf(position);
  if (!cell) return kNoPosition;
  const int column = static_cast<int>(*cell % map.Width());
  if (!map.Wraps() && column != HexColumn(position)) return kNoPosition;
  return PackHexPosition(column, HexRow(position));
}

// The capital each region starts with is the one it falls back on when it loses a later one.
void KeepSavedCapitals(CWorld& world) {
  ForEachActiveRegion(world, [](int, CRegion& region) {
    if (region.savedCapitalX != 0 || region.savedCapitalY != 0) return;
    region.savedCapitalX = region.confirmed.capitalX;
    region.savedCapitalY = region.confirmed.capitalY;
  });
}

float SessionLevelScale(int level) {
  return kLevelScale[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLevelScale.size()) - 1))];
}

void ApplySessionSetUp(CWorld& world) {
  // Every machine computes the set-up alike, in the game's mode, whichever thread runs it.
  const platform::ScopedGameFloatMode floatMode;
  // One generator for the whole set-up, drawn in its steps' order.
  SessionRandom random(world.sessionSettings.sessionRandom);
  SetUpLocalRegion(world, random);
  DrawStartBytes(world, random);
  if (world.gameState.startEvent == 0) world.gameState.startEvent = kDefaultStartEvent;
  ScaleStartStocks(world);
  ApplyFundsMode(world);
  ApplyAiStances(world);
  RemoveStartUnits(world);
  if ((world.sessionSettings.optionFlags & kAlignedStartOption) == 0) ApplySessionDates(world);
  ScheduleReviews(world);
  KeepSavedCapitals(world);
  if (world.sessionSettings.victoryType == 1) world.sessionSettings.optionFlags |= kGameKindOneOption;
  world.gameState.startHex = StartHexOnMap(world.map, world.sessionSettings.startHex);
  world.gameState.secondStartWord = world.sessionSettings.secondStartWord;
  RunDueScheduledActions(world, true);
}

void ApplyFreshWorldSetUp(CWorld& world) {
  const platform::ScopedGameFloatMode floatMode;
  CGameState& state = world.gameState;
  state.sweepStepsPerTick = FreshSweepStepsPerTick(world.map);
  const float hexSize = static_cast<float>(world.header.hexSize);
  state.mapScaleFactors[0] = std::sqrt(hexSize * 0.1f);
  state.mapScaleFactors[1] = state.mapScaleFactors[0];
  state.mapScaleFactors[2] = hexSize * 0.25f;
  UpdateAlliancesAndWars(world);
  state.daysPerBatch = 1;
  if (world.sessionSettings.startDay != 0) state.currentDay = world.sessionSettings.startDay;
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (region == nullptr || region->LoadStatus() != region_status::kEliminated) continue;
    region->UpdateSchedulesAfterChange(world, true);
    region->StoreStatus(region_status::kNone);
  }
  SessionRandom random(world.sessionSettings.sessionRandom);
  ForEachActiveRegion(world, [&](int, CRegion& region) { region.SelectLeader(world, false, &random); });
  KeepSavedCapitals(world);
  ++state.currentTick;
  state.ticksLeftInDay = kTicksLeftOnTheFirstDay;
  state.viewCentreColumn = static_cast<int16_t>(world.map.Width() / 2);
  state.viewCentreRow = static_cast<int16_t>(world.map.Height() / 2);
}
