// The unit-type detail panels: the bound type's names (class, movement, kind, branch, initiative),
// its flag markers and pictures, its values scaled by the class scale (or, where a unit is bound,
// the unit's own), its ratings with their slide bars, and the purchase and defence sub-screens.
//
// Which stored field each value reads is written down under "Display ids 400 to 632" in
// docs/data-binding.md.
#include "screens/unit_type_display_cases.h"

#include <cmath>
#include <mutex>

#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/research_display_cases.h"
#include "screens/unit_screen_display_cases.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

using L = LocalizedTexts;
namespace flags = unit_type_flags;

constexpr uint32_t kKindPicture = 0x4;   // type flag bit 2: a kind picture shows
constexpr uint32_t kKindPictureB = 0x8;  // type flag bit 3: its second frame
constexpr uint32_t kFlag17 = 1u << 17;
constexpr uint32_t kFlag22 = 1u << 22;
constexpr uint32_t kArmed = 0x2;            // type flag bit 1: weapon kinds apply
constexpr uint32_t kWeaponLong = 1u << 17;  // second flag word: weapon kind 0
// Shares weapon kind 0 with kWeaponLong.
constexpr uint32_t kWeaponHeavy = 1u << 18;
constexpr uint32_t kWeaponLight = 1u << 16;  // weapon kind 2, else 3
// The attack and defence bars use the same range, so their positions can be compared.
constexpr int kRatingRange = 60;
constexpr int kBranchCategoryAir = 1;
constexpr int kStructureClass = 8;
constexpr int32_t kPercentFormat = 12;
constexpr int32_t kPlainFormat = 13;
constexpr int kNoClassScaleWord = 20;  // "localwords": no scale
constexpr uint8_t kMaxInitiativeStep = 2;

// Null when no type is bound; each caller has to test for that.
const UnitType* Type(const DisplayCall& call) { return call.sources.unitType; }

// Runs `show(world, type)` under the simulation lock when a type is bound (a unit's values change
// with each tick).
template <typename Show>
void WithType(DisplayCall& call, Show&& show) {
  // Without a type `show` doesn't run and the call is left as it was. The lock is held for the
  // whole of `show`, and being recursive it may be taken again on the same thread by what `show`
  // calls.
  const UnitType* type = Type(call);
  if (type == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  show(world, *type);
}

template <uint32_t Bit>
void VisibleWithFlag(DisplayCall& call) {
  // Without a type the visibility is left untouched rather than cleared.
  if (const UnitType* type = Type(call)) call.visible = (type->typeFlags & Bit) != 0;
}

void KindPicture(DisplayCall& call) {
  const UnitType* type = Type(call);
  if (type == nullptr) return;
  call.visible = (type->typeFlags & kKindPicture) != 0;
  if (!call.visible) return;
  // The category is tested first, so a type of category 1 gets frame 2 even with bit 3 set. The
  // others get frame 1 with that bit and 0 without it.
  ShowFrame(call, type->category == kBranchCategoryAir ? 2 : ((type->typeFlags & kKindPictureB) != 0 ? 1 : 0));
}

void SlotsMarker(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.visible = type->byte13 != 0;
}

void RoomMarker(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.visible = TransportRoomPerElement(*type) != 0;
}

void WeaponKindPicture(DisplayCall& call) {
  const UnitType* type = Type(call);
  if (type == nullptr) return;
  const uint32_t second = type->typeFlags2;
  // A picture needs both the armed bit in the first flag word and at least one weapon bit in the
  // second.
  if ((type->typeFlags & kArmed) == 0 || (second & (kWeaponLong | kWeaponHeavy | kWeaponLight)) == 0) {
    call.visible = false;
    return;
  }
  call.visible = true;
  // Long and heavy go before light, so a type with bits 16 and 17 both set is kind 0. The same
  // number picks the frame and the tooltip text, so the two have to stay in step.
  const int kind = (second & (kWeaponLong | kWeaponHeavy)) != 0 ? 0 : (second & kWeaponLight) != 0 ? 2 : 3;
  ShowFrame(call, kind);
  ShowToolTip(call, LocalizedEntry(LocalTexts().weaptype, kind));
}

// Entry of a localised list chosen by a byte of the bound type.
template <auto List, auto Field>
void TypeListEntry(DisplayCall& call) {
  // The list and the field are pointers to members given as template arguments, so each table row
  // gets its own plain function without any state.
  if (const UnitType* type = Type(call)) call.HandText(LocalizedEntry(LocalTexts().*List, type->*Field));
}

void RegionAvailability(DisplayCall& call) {
  if (const UnitType* type = Type(call))
    call.HandText(LocalizedEntry(LocalTexts().milregions, RegionLetterListEntry(type->availabilityMask)));
}

void InitiativeName(DisplayCall& call) {
  if (const UnitType* type = Type(call)) {
    // Integer division makes three steps: bytes 0 to 2 give 0, 3 to 5 give 1, and 6 or more are
    // held at 2. The texts used are therefore entries 2 to 4 of the list.
    const int step = std::min<int>(kMaxInitiativeStep, type->initiativeByte / 3);
    call.HandText(LocalizedEntry(LocalTexts().ordinitiative, 2 + step));
  }
}

void ProductNeedValue(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    // Only the first material rate counts here, scaled from one element to the type's class scale.
    call.HandFloat(type.materialRates[0] * UnitTypeClassScale(world, type));
  });
}

void TransportRoom(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.HandInteger(TransportCapacity(*type));
}

// The unit's total weight, else the type's weight at its class scale.
void Weight(DisplayCall& call) {
  // The bound unit goes first, and its weight comes from TotalWeight under the lock that WithType
  // holds. The class scale is used only when no unit is bound.
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    call.HandFloat(unit != nullptr ? TotalWeight(world, *unit, false, false, false)
                                   : type.weight * UnitTypeClassScale(world, type));
  });
}

void KindNamePicture(DisplayCall& call) {
  if (const UnitType* type = Type(call)) {
    // One byte picks both the frame and the name, so the frames must follow the order of the
    // "miltype" texts.
    ShowFrame(call, type->kindByte);
    ShowToolTip(call, LocalizedEntry(LocalTexts().miltype, type->kindByte));
  }
}

// A value shown as a percentage for a one-element type, plain otherwise.
void FormatByScale(DisplayCall& call, const UnitType& type) {
  // This writes the format of the bound object itself, so it has to be set again for each type
  // shown; otherwise the format of the previous type would remain.
  call.object.dataFormat = (type.typeFlags & flags::kFixedScale) != 0 ? kPercentFormat : kPlainFormat;
}

void Condition(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    // Shows the unit's full strength, not its current strength, which AtStrength uses. The format
    // below still follows the bound type, whether or not a unit is bound.
    call.HandFloat(unit != nullptr ? unit->rec.fullStrength : UnitTypeClassScale(world, type));
    FormatByScale(call, type);
  });
}

// A per-element figure of the type: at the unit's strength, else at the type's class scale.
template <typename Figure>
void AtStrength(DisplayCall& call, Figure figure) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    // A bound unit's own type supplies the figure, and the panel's type stands in when the unit
    // has none. The scale still comes from the unit in that case.
    const UnitType& of = unit != nullptr && unit->type != nullptr ? *unit->type : type;
    const float scale = unit != nullptr ? unit->rec.strength : UnitTypeClassScale(world, type);
    // The figure becomes a float before scaling, so whole-number fields keep the fraction of the
    // strength: 3 per element at strength 4.5 gives 13.5.
    call.HandFloat(static_cast<float>(figure(of)) * scale);
  });
}

void ValueByStrength(DisplayCall& call) {
  AtStrength(call, [](const UnitType& type) { return type.value76; });
}
void RoomByStrength(DisplayCall& call) {
  AtStrength(call, [](const UnitType& type) { return TransportRoomPerElement(type); });
}
void CapacityByStrength(DisplayCall& call) {
  AtStrength(call, [](const UnitType& type) { return type.capacity; });
}

void Slots(DisplayCall& call) {
  // Unlike AtStrength, a bound unit with a type shows that type's byte13 unscaled. Otherwise the
  // byte is multiplied by the class scale and rounded to the nearest whole number, halves away
  // from zero: 3 at scale 2.5 is 7.5 and shows 8.
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    if (unit != nullptr && unit->type != nullptr)
      call.HandInteger(unit->type->byte13);
    else
      call.HandInteger(static_cast<int32_t>(std::lround(type.byte13 * UnitTypeClassScale(world, type))));
  });
}

void SideStructureByte(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.HandInteger(type->sideStructureByte);
}
void ServiceLife(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.HandFloat(type->serviceLife);
}
void Speed(DisplayCall& call) {
  if (const UnitType* type = Type(call)) call.HandInteger(type->speed);
}

// Rating obUdef of the type: an attack rating (12 target kinds) or a defence rating (4 modes).
template <bool Defence>
bool RatingOf(const DisplayCall& call, int32_t& rating) {
  const UnitType* type = Type(call);
  const int32_t index = call.object.udef;
  const int32_t count = Defence ? 4 : static_cast<int32_t>(kAttackRatingCount);
  // The index comes from the screen object, so it is checked against the table size before any
  // rating is read. On false, `rating` is not written and the callers hand over nothing.
  if (type == nullptr || index < 0 || index >= count) return false;
  rating = Defence ? DefenceRating(*type, index) : AttackRating(*type, index);
  return true;
}

template <bool Defence>
void Rating(DisplayCall& call) {
  int32_t rating = 0;
  if (RatingOf<Defence>(call, rating)) call.HandInteger(rating);
}

template <bool Defence>
void RatingBar(DisplayCall& call) {
  int32_t rating = 0;
  if (!RatingOf<Defence>(call, rating) || call.views.slideBar == nullptr) return;
  // The range is set before the position, which is measured against it: a rating of 30 is half of
  // 60.
  call.views.slideBar->SetRange(kRatingRange);
  call.views.slideBar->SetPositionFromInt(rating);
}

void ValuePerSupply(DisplayCall& call) {
  if (const UnitType* type = Type(call))
    call.HandFloat(type->supplyNeed == 0.0f ? 0.0f : type->supplyCapacity / type->supplyNeed);
}

// Needs no bound type, as the object's own number picks the text.
void StatisticToolTip(DisplayCall& call) { ShowToolTip(call, LocalizedEntry(LocalTexts().milstats, call.object.udef)); }

// The tests run in order: a combat unit gets "USTAT3B" even when byte13 is above 0, then any type
// with byte13 gets "USTAT3A". What remains gets "USTAT3C" only with category 0 and a class other
// than kStructureClass, and is hidden otherwise. Without a type nothing changes, not even the
// visibility.
void PurchaseSubScreen(DisplayCall& call) {
  const UnitType* type = Type(call);
  if (type == nullptr) return;
  static constexpr const char* kScreens[] = {"USTAT3A", "USTAT3B", "USTAT3C"};
  int page = 2;
  if ((type->typeFlags & flags::kCombatUnit) != 0) {
    page = 1;
  } else if (type->byte13 > 0) {
    page = 0;
  } else if (type->category != 0 || type->classIndex == kStructureClass) {
    call.visible = false;
    return;
  }
  OpenSubScreen(call, kScreens[page]);
}

void ClassScale(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    const float scale = UnitTypeClassScale(world, type);
    // A scale of exactly zero is shown as a word instead of a number.
    if (scale == 0.0f)
      call.HandText(LocalizedEntry(LocalTexts().localwords, kNoClassScaleWord));
    else
      call.HandFloat(scale);
  });
}

void TypePresent(DisplayCall& call) { call.visible = Type(call) != nullptr; }

void DefenceSubScreen(DisplayCall& call) {
  // Hides the object when no type is bound, where PurchaseSubScreen leaves it as it was.
  if (Type(call) == nullptr) {
    call.visible = false;
    return;
  }
  OpenSubScreen(call, "DEF2_5B");
}

// Pairs each display id with its function. For the rating templates, false means attack and true
// means defence; the bar directly follows its number in both pairs.
constexpr CaseEntry kCases[] = {
    {401, KindPicture},
    {402, SlotsMarker},
    {407, VisibleWithFlag<kFlag17>},
    {408, VisibleWithFlag<kFlag22>},
    {409, RoomMarker},
    {410, WeaponKindPicture},
    {429, TypeListEntry<&L::milclass, &UnitType::classIndex>},
    {430, TypeListEntry<&L::milclassshort, &UnitType::classIndex>},
    {431, TypeListEntry<&L::milclassabbr, &UnitType::classIndex>},
    {432, RegionAvailability},
    {434, TypeListEntry<&L::milmove, &UnitType::group>},
    {435, TypeListEntry<&L::miltype, &UnitType::kindByte>},
    {437, TypeListEntry<&L::milbranch, &UnitType::category>},
    {438, TypeListEntry<&L::milbranchunit, &UnitType::category>},
    {439, TypeListEntry<&L::milbranchunitsh, &UnitType::category>},
    {443, InitiativeName},
    {445, ProductNeedValue},
    {446, TransportRoom},
    {451, Weight},
    {462, KindNamePicture},
    {464, Condition},
    {466, ValueByStrength},
    {470, RoomByStrength},
    {472, Slots},
    {474, SideStructureByte},
    {476, ServiceLife},
    {477, Speed},
    {478, Rating<false>},
    {479, RatingBar<false>},
    {480, Rating<true>},
    {481, RatingBar<true>},
    {492, CapacityByStrength},
    {494, ValuePerSupply},
    {497, StatisticToolTip},
    {498, PurchaseSubScreen},
    {506, ClassScale},
    {507, TypePresent},
    {531, DefenceSubScreen},
};

}  // namespace

// The span points into a constant table with static storage, so it stays valid for the whole run.
std::span<const CaseEntry> UnitTypeDisplayCases() { return kCases; }
