#include "sim/session_setup.h"

#include <algorithm>
#include <array>

#include "data/game_date.h"
#include "platform/float_mode.h"
#include "regions/region.h"
#include "sim/scheduled_action.h"
#include "sim/session_random.h"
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

// Rounds half away from zero, whatever the thread's rounding mode.
int32_t Rounded(double value) { return platform::TruncateToInt32(value < 0 ? value - 0.5 : value + 0.5); }

template <typename Visit>
void ForEachActiveRegion(CWorld& world, Visit&& visit) {
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); RegionIsActive(region, false)) visit(slot, *region);
}

void DrawStartBytes(CWorld& world) {
  SessionRandom random(world.sessionSettings.sessionRandom);
  ForEachActiveRegion(world, [&](int, CRegion& region) {
    for (uint8_t& draw : region.startDraws) draw = static_cast<uint8_t>(random.RandomInt(0, kStartDrawHigh));
  });
}

void ApplyFundsMode(CWorld& world) {
  const uint8_t mode = world.sessionSettings.initialFunds;
  ForEachActiveRegion(world, [&](int, CRegion& region) {
    if (mode == kFundsHalved) region.treasury *= 0.5f;
    if (mode == kFundsQuadrupled) region.treasury *= 4.0f;
  });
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

}  // namespace

float SessionLevelScale(int level) {
  return kLevelScale[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLevelScale.size()) - 1))];
}

void ApplySessionSetUp(CWorld& world) {
  // Every machine computes the set-up alike, in the game's mode, whichever thread runs it.
  const platform::ScopedGameFloatMode floatMode;
  DrawStartBytes(world);
  if (world.gameState.startEvent == 0) world.gameState.startEvent = kDefaultStartEvent;
  ApplyFundsMode(world);
  ApplyAiStances(world);
  if ((world.sessionSettings.optionFlags & kAlignedStartOption) == 0) ApplySessionDates(world);
  if (world.sessionSettings.victoryType == 1) world.sessionSettings.optionFlags |= kGameKindOneOption;
  RunDueScheduledActions(world, true);
}
