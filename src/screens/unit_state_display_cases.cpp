#include "screens/unit_state_display_cases.h"

#include <mutex>

#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/unit_labels.h"
#include "units/unit_stack_values.h"
#include "world/region.h"
#include "world/unit.h"

namespace {

// The state icons, in the order of the "unitstateicon" words.
enum UnitStateIcon : int32_t { kCarrying = 0, kLoaded = 1, kCarried = 2, kOutOfAction = 3 };

// Order-word bits that mark orders the player gave.
constexpr int kModeWord = 12;
constexpr uint32_t kGivenOrderBit = 1u << 30;
constexpr uint32_t kHeldOrderBit = 1u << 26;
constexpr int kStateWord = 15;
constexpr uint32_t kStandsDownBit = 1u << 0;
constexpr uint32_t kHoldsBit = 1u << 1;
constexpr int kTargetWord = 11;
constexpr int kDestinationWord = 1;

// 792: hidden for a unit aboard another; else what it carries, its load, its carrier, or its being
// out of action (dead, typeless, or stood down), hidden when none holds. Stacks change with each
// tick: read under the simulation lock.
void UnitStateIconCase(DisplayCall& call) {
  call.visible = false;
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) return;
  const uint32_t flags = LoadUnitField(unit->rec.flags);
  if ((flags & unit_flags::kCarried) != 0) return;
  CWorld& world = call.context.world;
  int32_t icon = -1;
  {
    const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    if (StackValue(world, *unit) > 0.0f)
      icon = kCarrying;
    else if (StackLoad(world, *unit, false, true, false) > 0.0f)
      icon = kLoaded;
  }
  if (icon < 0 && LoadUnitField(unit->rec.carrier) != 0) icon = kCarried;
  if (icon < 0 && (!unit->IsLive() || (LoadOrderWord(unit->rec.workingOrders, kStateWord) & kStandsDownBit) != 0))
    icon = kOutOfAction;
  if (icon < 0) return;
  call.visible = true;
  ShowFrame(call, icon);
  ShowToolTip(call, LocalizedEntry(LocalTexts().unitstateicon, icon));
}

// A unit of the player's own with a given order: a mode set by the player, a hold that is not a
// live unit's standing hold, a target or a destination.
bool HasGivenOrders(const DisplayCall& call, const CUnitList& unit) {
  const CRegion* local = call.context.world.localRegion;
  if (local == nullptr || LoadUnitField(unit.rec.owner) != local->regionNumber) return false;
  const UnitOrders& working = unit.rec.workingOrders;
  const uint32_t mode = LoadOrderWord(working, kModeWord);
  const bool standingHold = unit.IsLive() && (LoadOrderWord(unit.rec.confirmedOrders, kStateWord) & kHoldsBit) != 0;
  return (mode & kGivenOrderBit) != 0 || ((mode & kHeldOrderBit) != 0 && !standingHold) ||
         LoadOrderWord(working, kTargetWord) != 0 || LoadOrderWord(working, kDestinationWord) != 0;
}

// 795: the unit's label, marked when it has orders of the player's.
void UnitLabelWithOrders(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.HandText(FormatLabel(call.context.world, unit, true));
  call.checked = unit != nullptr && HasGivenOrders(call, *unit);
}

// 658: the unit's first quality factor on a bar over 1.2; combat changes it, so it is read under the
// simulation lock.
void UnitQualityBar(DisplayCall& call) {
  call.KeepText();
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr || call.views.slideBar == nullptr) return;
  constexpr float kQualityRange = 1.2f;
  const std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kSimulation));
  call.views.slideBar->SetRangeFromFloat(kQualityRange);
  call.views.slideBar->SetPositionFromFloat(unit->rec.qualityFactors[0]);
}

constexpr CaseEntry kCases[] = {
    {658, UnitQualityBar},
    {792, UnitStateIconCase},
    {795, UnitLabelWithOrders},
};

}  // namespace

std::span<const CaseEntry> UnitStateDisplayCases() { return kCases; }
