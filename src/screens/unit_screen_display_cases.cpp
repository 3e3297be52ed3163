// The unit screens' choices: the specialty icons of the bound type, the sub-screen that suits the
// selected unit (and the branch its base serves) or the selected unit type, the selected unit's
// tooltip, and the reserve markers of a listed unit.
#include "screens/unit_screen_display_cases.h"

#include <mutex>

#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/display_case_helpers.h"
#include "screens/interface_texts.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace {

using L = LocalizedTexts;

constexpr int kOrderWordFlags = 12;
constexpr uint32_t kReservedOrder = 1u << 30;

}  // namespace

void OpenSubScreen(DisplayCall& call, std::string_view name) {
  OpenScreenInto(call, name);
  call.visible = true;
}

int SpecialtyIcon(const UnitType& type, int slot) {
  const uint32_t a = type.typeFlags;
  const uint32_t b = type.typeFlags2;
  const auto has = [](uint32_t word, uint32_t bits) { return (word & bits) != 0; };
  constexpr uint8_t kStructureClass = 8;
  // A ship or submarine (not of the structure class) that carries a load.
  const bool carriesLoad = !has(a, 0x10000000) &&
                           (type.category == 3 || (type.classIndex != kStructureClass && type.category == 2)) &&
                           type.capacity > 0.0f;
  const bool kindPicture = has(a, 0x4);
  const bool secondKind = has(a, 0x8);
  const int room = type.byte13;
  switch (slot) {
    case 0:
      if (type.agedValues[0] > 0.0f && type.statWords[0] > 0) return 0;
      if (has(a, 0x400000)) return 18;
      return -1;
    case 1:
      if (has(a, 0x2000000)) return 21;
      if (has(b, 0x100000)) return 22;
      if (carriesLoad) return 20;
      if (has(a, 0x40000)) return 3;
      if (has(a, 0x20000)) return 19;
      return -1;
    case 2:
      if (has(a, 0x80000)) return 2;
      if (has(a, 0x4000000)) return 5;
      if (kindPicture) {
        if (!secondKind && type.category != 1) return 7;
        if (secondKind && type.category != 1) return 8;
        if (type.category == 1) return 9;
      }
      return -1;
    case 3:
      if (has(a, 0x100)) return 13;
      if (has(a, 0x200) && type.byte13 > 0) return 14;
      if (has(a, 0x100000)) return 16;
      if (has(a, 0x200000)) return 15;
      if (has(b, 0x40000)) return 23;
      if (has(b, 0x20000)) return 24;
      return -1;
    case 4:
      if (has(a, 0x800)) return 1;
      if (has(a, 0x8000000)) return 6;
      return -1;
    case 5:
      if (has(a, 0x10)) return 4;
      if (type.group == 13) return 12;
      return -1;
    case 6:
      if (room > 0) return -1;
      if (has(a, 0x20000)) return 19;
      if (has(a, 0x400000)) return 18;
      if (has(b, 0x100000)) return 22;
      if (carriesLoad) return 20;
      if (has(a, 0x10)) return 4;
      return -1;
    case 7: {
      const int fallback = has(a, 0x100) ? 13 : -1;
      if (!has(a, 0x200) && type.byte13 > 0) return 14;
      if (has(b, 0x40000)) return 23;
      if (has(b, 0x20000)) return 24;
      if (kindPicture) {
        if (!secondKind && type.category == 0) return 7;
        if (secondKind && type.category == 0) return 8;
        if (type.category == 1) return 9;
      }
      return fallback;
    }
    default:
      return -1;
  }
}

// The unit screen that suits a unit of `type`: an index into the table of unit screens.
int UnitScreenEntry(const UnitType& type) {
  const uint32_t b = type.typeFlags2;
  const uint8_t kinds = type.placementByte;
  if ((b & 0x1000) != 0) return (kinds & 0x4) != 0 ? 3 : (kinds & 0x2) != 0 ? 2 : (kinds & 0x1);
  const int strike = 13 + 2 * (type.speedFigure != 0 ? 1 : 0);
  if ((b & 0x40) != 0) return 1;
  if ((b & 0x20) != 0) return 5;
  if ((b & 0x10) != 0) {
    switch (type.hexKindByte) {
      case 1:
        return 9;
      case 2:
        return 10;
      case 3:
        return 11;
      case 4:
        return 12;
      case 0:
        if (type.manpowerByte != 0) return 8;
        if (type.byte13 != 0) return 7;
        return strike;
      default:
        return strike;
    }
  }
  if ((b & 0x100) != 0) return 14;
  if ((kinds & 0x1) != 0) return 6;
  if (kinds == 0) return 4;
  return 0;
}

// The branch a base of `type` serves, or nothing for a type that is no base.
std::optional<int> BaseBranch(const UnitType& type) {
  if ((type.typeFlags2 & 0x10) == 0 || type.hexKindByte != 0) return std::nullopt;
  if (type.byte13 != 0) {
    if ((type.typeFlags2 & 0x8) != 0) return 2;
    return (type.typeFlags & 0x100) != 0 ? 1 : 0;
  }
  if (type.manpowerByte != 0) {
    const uint32_t mask = type.branchWord;
    if ((mask & 0x1F8000) != 0) return 2;
    if ((mask & 0x7E80) != 0) return 1;
    if ((mask & 0x100) != 0) return 3;
  }
  return 0;
}

namespace {

void Specialty(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  const int icon = type != nullptr ? SpecialtyIcon(*type, call.object.udef) : -1;
  call.visible = icon >= 0;
  if (icon < 0) return;
  ShowFrame(call, icon);
  ShowToolTip(call, LocalizedEntry(LocalTexts().milspecs, icon));
}

void BranchBuildWord(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().buildmilbranch, call.context.ui.branchFilter));
}

// The selected unit, while it lives and has a type.
CUnitList* LiveSelectedUnit(const DisplayCall& call) {
  CUnitList* unit = call.context.ui.selectedPlacedUnit;
  if (unit == nullptr || unit->type == nullptr || (LoadUnitField(unit->rec.flags) & unit_flags::kDead) != 0)
    return nullptr;
  return unit;
}

void SelectedUnitToolTip(DisplayCall& call) {
  const CUnitList* unit = LiveSelectedUnit(call);
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  ShowToolTip(call, LocalizedEntry(LocalTexts().kvwords, call.object.udef) + " " + unit->type->name);
}

// A live structure at the centre of the selected hex: its type's name after "kvwords" entry
// obUdef; hidden on a hex without one.
void HexCentreUnitToolTip(DisplayCall& call) {
  CWorld& world = call.context.world;
  const HexCell* hex = call.context.ui.selectedHexCell;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  const UnitType* centre = nullptr;
  if (cell)
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      const uint32_t flags = LoadUnitField(unit.rec.flags);
      const bool live =
          (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 && unit.type != nullptr;
      if (live && unit.rec.positionByte == kHexCentrePosition) centre = unit.type;
      return centre == nullptr;
    });
  call.visible = centre != nullptr;
  if (centre != nullptr) ShowToolTip(call, LocalizedEntry(LocalTexts().kvwords, call.object.udef) + " " + centre->name);
}

void UnitSubScreen(DisplayCall& call) {
  static constexpr const char* kUnitScreens[] = {
      "LAN2_2C1B", "LAN2_2C1B", "LAN2_2C1C", "LAN2_2C1A", "LAN2_2C1F", "LAN2_2C1G", "LAN2_2C1M", "LAN2_2C1E",
      "LAN2_2C1D", "LAN2_2C1L", "LAN2_2C1J", "LAN2_2C1K", "LAN2_2C1H", "LAN2_2C1F", "LAN2_2C1O", "LAN2_2C1I"};
  CUnitList* unit = LiveSelectedUnit(call);
  if (unit == nullptr) {
    OpenSubScreen(call, "LAN2_2C1");
    return;
  }
  const uint32_t word = LoadOrderWord(unit->rec.workingOrders, kOrderWordFlags);
  // A unit held by its orders (status bit 1 with order bit 31, or order bit 29) has a screen of its
  // own.
  const bool stationed = (LoadUnitField(unit->rec.flags) & 0x2) != 0 && (word & 0x80000000u) != 0;
  if (stationed || (word & 0x20000000u) != 0) {
    OpenSubScreen(call, "LAN2_2C1N");
    return;
  }
  const UnitType& type = *unit->type;
  OpenSubScreen(call, kUnitScreens[UnitScreenEntry(type)]);
  if (const std::optional<int> branch = BaseBranch(type)) call.context.ui.branchFilter = *branch;
}

void UnitTypeSubScreen(DisplayCall& call) {
  const UnitType* type = call.context.ui.selectedPlacedType;
  if (type == nullptr) {
    call.visible = false;
    return;
  }
  const uint8_t kinds = type->placementByte;
  OpenSubScreen(call, (kinds & 0x4) != 0 ? "LAN2_2B1" : (kinds & 0x1) != 0 ? "LAN2_2B2" : "LAN2_2B3");
}

// A listed unit (the bound record) in or out of the reserve, while the own slot has a selection.
template <bool Reserved>
void ReserveMarker(DisplayCall& call) {
  const CUnitList* unit = call.sources.record.As<CUnitList>();
  if (call.sources.ownSlotFlag == 0 || unit == nullptr) {
    call.visible = false;
    return;
  }
  const bool reserved = (LoadOrderWord(unit->rec.workingOrders, kOrderWordFlags) & kReservedOrder) != 0;
  call.visible = reserved == Reserved;
}

constexpr CaseEntry kCases[] = {
    {500, Specialty},         {534, BranchBuildWord},      {599, SelectedUnitToolTip},  {600, UnitSubScreen},
    {601, UnitTypeSubScreen}, {602, HexCentreUnitToolTip}, {623, ReserveMarker<false>}, {624, ReserveMarker<true>},
};

}  // namespace

std::span<const CaseEntry> UnitScreenDisplayCases() { return kCases; }
