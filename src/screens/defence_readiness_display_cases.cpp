// The military panel's readiness (DEFCON) controls and the bound region's military figures, read
// from its working copy under its lock: 139 a level's choice, 140 the level counted down, 141 and
// 148 its text (148 coloured by the level), 149 its picture, 142 and 143 its two effects by the
// government, 147 the military cost scale, 160 to 162 the army's manpower and the minimum reserve,
// 165 a counter of units in service; 146 opens the military department for the player's own region.
// The DEFCON texts ("defcons") hold levels 1 to 5 as entries 0 to 4.
#include "screens/defence_readiness_display_cases.h"

#include <array>

#include "gui/ob_text.h"
#include "screens/display_case_helpers.h"
#include "screens/working_copy_read.h"
#include "world/region.h"
#include "world/region_state.h"

namespace {

constexpr int kGovernments = 8;
// The government's weight of the first and of the second effect.
constexpr std::array<float, kGovernments> kFirstEffectWeight = {1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
constexpr std::array<float, kGovernments> kSecondEffectWeight = {1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kLowestLevel = 5;
constexpr int32_t kCalmLevel = 2;
constexpr float kFirstEffectStep = 0.1f;
constexpr float kSecondEffectStep = 0.05f;
constexpr int32_t kLevelStyleBase = 51;
constexpr int kMilitaryDepartment = 4;

int32_t Level(const DisplayCall& call) {
  return ReadWorkingCopy(*call.sources.region, [](const RegionState& state) { return state.defcon; });
}

const std::string& LevelText(int32_t level) { return LocalizedEntry(LocalTexts().defcons, int64_t{level} - 1); }

float Weight(const std::array<float, kGovernments>& weights, const CRegion& region) {
  return region.govType < kGovernments ? weights[region.govType] : 1.0f;
}

void LevelChoice(DisplayCall& call) { call.checked = BoundNumber(call) == Level(call); }
void LevelCountedDown(DisplayCall& call) { call.HandInteger(kLowestLevel - Level(call)); }
void LevelText(DisplayCall& call) { call.HandText(LevelText(Level(call))); }

void FirstEffect(DisplayCall& call) {
  const int32_t level = Level(call);
  const float f = level > kCalmLevel ? static_cast<float>(level - kCalmLevel) * kFirstEffectStep : 0.0f;
  call.HandFloat(f * Weight(kFirstEffectWeight, *call.sources.region));
}

void SecondEffect(DisplayCall& call) {
  const float f = static_cast<float>(Level(call)) * kSecondEffectStep;
  call.HandFloat(f * Weight(kSecondEffectWeight, *call.sources.region));
}

void OpenMilitaryDepartment(DisplayCall& call) {
  CGameInterface& ui = call.context.ui;
  const CRegion* local = call.context.world.localRegion;
  if (ui.focusRegion == 0 || (local != nullptr && ui.focusRegion == local->regionNumber))
    ui.OpenDepartment(kMilitaryDepartment, 0, 0);
}

void MilitaryCostScale(DisplayCall& call) {
  const float scale =
      ReadWorkingCopy(*call.sources.region, [](const RegionState& state) { return state.militaryCostScale; });
  call.HandFloat(scale / call.context.ui.displayMultiplier);
}

void ColouredLevelText(DisplayCall& call) {
  const int32_t level = Level(call);
  call.HandText(LevelText(level));
  if (call.views.text != nullptr) call.object.style = static_cast<decltype(call.object.style)>(kLevelStyleBase - level);
}

void LevelPicture(DisplayCall& call) {
  const int32_t level = Level(call);
  ShowFrame(call, level);
  ShowToolTip(call, LevelText(level));
}

void ArmyManpower(DisplayCall& call) { call.HandFloat(call.sources.region->popTotalArmy); }
void MinimumReserve(DisplayCall& call) { call.HandFloat(call.sources.region->popMinReserve); }
void ArmyAndReserve(DisplayCall& call) {
  call.HandFloat(call.sources.region->popTotalArmy + call.sources.region->popMinReserve);
}

// 165: counter k (the bound value) of the region's second set of units in service.
void UnitsInService(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  const auto& counters = call.sources.region->unitsInServiceSecond;
  if (k >= 0 && k < static_cast<int32_t>(std::size(counters))) call.HandInteger(counters[static_cast<size_t>(k)]);
}

constexpr CaseEntry kCases[] = {
    {139, WithRegion<LevelChoice>},       {140, WithRegion<LevelCountedDown>},  {141, WithRegion<LevelText>},
    {142, WithRegion<FirstEffect>},       {143, WithRegion<SecondEffect>},      {146, OpenMilitaryDepartment},
    {147, WithRegion<MilitaryCostScale>}, {148, WithRegion<ColouredLevelText>}, {149, WithRegion<LevelPicture>},
    {160, WithRegion<ArmyManpower>},      {161, WithRegion<MinimumReserve>},    {162, WithRegion<ArmyAndReserve>},
    {165, WithRegion<UnitsInService>},
};

}  // namespace

std::span<const CaseEntry> DefenceReadinessDisplayCases() { return kCases; }
