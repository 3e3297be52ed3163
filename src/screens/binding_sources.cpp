/*
 * Resolves the binding bytes of an interface object into the sources its content is drawn from.
 * ResolveBindingSources runs the helpers in a fixed order over one BindingSources, since later
 * steps read what earlier ones filled: slot and hex come before the value, the value before its
 * completion, and all of them before the region. It also writes shared state into CGameInterface,
 * such as the current slot, the bound region and a copy of the value, so each resolved object
 * replaces what the one before it left there. ShownRegionNumber serves the action dispatch as
 * well.
 */
#include "screens/binding_sources.h"

#include <algorithm>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/key_modifiers.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "platform/window_messages.h"
#include "regions/dip_offer.h"
#include "screens/binding_regions.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "units/unit_shared_reads.h"
#include "world/hex_unit_queries.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using namespace binding_byte;
using namespace binding_regions;

// Keeps a slot byte usable as an index into the slot arrays: a larger one counts as kLastSlot.
int Capped(uint8_t byte) { return std::min<int>(byte, kLastSlot); }

// The number of unit types and technologies a value may name (the tables are never shorter).
uint32_t UnitTypeCount(const CWorld& world) {
  return std::min<uint32_t>(world.gameState.unitTypeCount, static_cast<uint32_t>(world.unitTypes.size()));
}
uint32_t TechCount(const CWorld& world) {
  return std::min<uint32_t>(world.gameState.techCount, static_cast<uint32_t>(world.techs.size()));
}

// The cell of a hex position, the column wrapped; null off the map.
HexCell* CellOf(CWorld& world, uint32_t position) { return world.map.CellAt(position); }

CRegion* RegionNumbered(CWorld& world, int number) { return world.PlayerRegion(number); }

// While code 3 is still null here, value code 18 and region code 18 see no hex.
HexCell* BoundHex(const BindingContext& c, uint8_t code) {
  switch (code) {
    case 0: return c.ui.selectedHexCell;
    case 1: return c.ui.hoveredHexCell;
    case 2: return CellOf(c.world, c.ui.Gui().mapView.hudHex);
    case kRoot: return c.owner.GetRootValue().As<HexCell>();
    case kParam: return c.owner.openParam.As<HexCell>();
    default: return nullptr;  // 3: the bound unit's hex, once the unit is known
  }
}

// The type of the first structure on the selected hex whose position byte is the root value.
const UnitType* StructureTypeAtRootPosition(const BindingContext& c, const BindingValue& root) {
  // A root that is no number becomes -1 and fails the range test. The upper bound matters because
  // the position is narrowed to one byte, where 256 would turn into 0.
  const int32_t position = root.NumberOr(-1);
  if (c.ui.selectedHexCell == nullptr || position < 0 || position > 255) return nullptr;
  const std::optional<uint32_t> cell = c.world.map.IndexOfCell(c.ui.selectedHexCell);
  const CUnitList* structure = cell ? FindStructureOnHex(c.world, *cell, static_cast<uint8_t>(position)) : nullptr;
  return structure != nullptr ? unit_reads::Type(*structure) : nullptr;
}

// Reads s.slot and s.hex, so both must be set first. Depending on the code it fills the value,
// unit, unit type or news item, and Complete derives more from them.
void BindValue(const BindingContext& c, uint8_t code, const Cobjects& object, BindingSources& s) {
  const CGameInterface& ui = c.ui;
  switch (code) {
    case 0: s.value = object.BoundValue(); break;
    case 1: s.value = ui.slotValues[static_cast<size_t>(s.slot)]; break;
    case 4: s.unitType = ui.selectedPlacedType; break;
    case 5: s.unitType = ui.secondUnitType; break;
    case 6: s.value = ui.selectedValue; break;
    case 7: s.unit = ui.selectedPlacedUnit; break;
    case 8: s.unit = ui.hoveredUnit; break;
    case 10: s.value = BindingValue::Number(LocalNumber(c.world)); break;
    case 11: s.value = BindingValue::Number(static_cast<int32_t>(ui.focusRegion)); break;
    case 12: s.value = BindingValue::Number(static_cast<int32_t>(ui.secondFocusRegion)); break;
    case 13: s.news = ui.newsItem; break;
    case 14: s.news = ui.newsPopupItem; break;
    case 15: s.unit = ui.slotValues[static_cast<size_t>(s.slot)].As<CUnitList>(); break;
    case 16: s.value = BindingValue::Number(ui.selectedProduct); break;
    case 17: s.news = ui.newsItemSelected; break;
    // Without a hex the value is 0, the same number as the placeholder region's slot.
    case 18: s.value = BindingValue::Number(s.hex != nullptr ? s.hex->LoadOwner() : 0); break;
    case 19: s.value = BindingValue::Number(ui.selectionTheatre); break;
    case 20: {
      int number = static_cast<int>(ui.focusRegion);
      if (const CRegion* parent = Overlord(c.world, number)) number = parent->regionNumber;
      s.value = BindingValue::Number(number);
      break;
    }
    case 21: s.value = BindingValue::Number(ui.selectedTechnology); break;
    case kRootUnit: s.unit = c.owner.GetRootValue().As<CUnitList>(); break;
    case kParamUnit: s.unit = c.owner.openParam.As<CUnitList>(); break;
    // The only code here that sets both a value and a unit type; the type is null when no
    // structure stands at that position.
    case kRootStructureType:
      s.value = c.owner.GetRootValue();
      s.unitType = StructureTypeAtRootPosition(c, s.value);
      break;
    case kRootValue:
    case kRoot: s.value = c.owner.GetRootValue(); break;
    case kParam: s.value = c.owner.openParam; break;
    default: break;  // 2, 3, 9, 22..87, 90..95: nothing
  }
}

// Completion: the unit's type, a reference value's record and news item, or the unit type a small
// number names.
void Complete(const CWorld& world, BindingSources& s) {
  // A type bound directly, by code 4 or 5 for example, wins over the type of the unit.
  const bool typeGiven = s.unitType != nullptr;
  if (!typeGiven && s.unit != nullptr) s.unitType = unit_reads::Type(*s.unit);
  if (s.value.IsReference()) {
    // Setting the record also tells ResolveBindingSources to skip the item lookup by number.
    s.record = s.value;
    s.itemEntry = s.value.As<CResearchList>();
    if (s.news == nullptr) s.news = s.value.As<CNewsList>();
  } else if (s.unitType == nullptr) {
    // Compared unsigned: a negative number (an empty row's -1) names no type.
    const auto number = static_cast<uint32_t>(s.value.NumberOr(0));
    // As unsigned, -1 becomes 4294967295 and fails the test. A value that holds no number counts
    // as 0 and names entry 0 if the table has one.
    if (number < UnitTypeCount(world)) s.unitType = &world.unitTypes[number];
  }
}

// Null means nothing was found, and the caller then takes the local region. The unit, news item
// and value in s must be complete before this runs.
CRegion* BoundRegion(const BindingContext& c, uint8_t code, const BindingSources& s) {
  CWorld& world = c.world;
  switch (code) {
    case 0: {
      // Code 0 prefers the end-of-day record and falls back to the live local region when Update
      // returns none.
      CRegion* snapshot = c.ui.endOfDay.Update(world);
      return snapshot != nullptr ? snapshot : world.localRegion;
    }
    case 1: return RegionNumbered(world, static_cast<int>(c.ui.focusRegion));
    case 2: return RegionNumbered(world, static_cast<int>(c.ui.secondFocusRegion));
    // Codes 3 to 6 take the selected or hovered hex whatever the third byte binds; only code 18
    // follows the bound hex.
    case 3: return CellOwner(world, c.ui.selectedHexCell, false);
    case 4: return CellOwner(world, c.ui.hoveredHexCell, false);
    case 5: return CellOwner(world, c.ui.selectedHexCell, true);
    case 6: return CellOwner(world, c.ui.hoveredHexCell, true);
    case 8: {
      const int focus = static_cast<int>(c.ui.focusRegion);
      CRegion* parent = Overlord(world, focus);
      return parent != nullptr ? parent : RegionNumbered(world, focus);
    }
    case 11: {
      // A hex whose owner has no region record binds the table's entry 0 (the unowned placeholder);
      // without a unit, or without an entry 0, the local player's region (below).
      if (s.unit == nullptr) return nullptr;
      bool missing = false;
      CRegion* owner = UnitHexOwner(world, *s.unit, false, missing);
      return missing ? RegionNumbered(world, 0) : owner;
    }
    case 12: return s.unit != nullptr ? RegionNumbered(world, unit_reads::Owner(*s.unit)) : nullptr;
    case 13: return NewsRegion(world, s.news, 0);
    case 14: return NewsRegion(world, s.news, 1);
    case 15: return NewsRegion(world, s.news, 2);
    case 16: return NewsRegion(world, s.news, 3);
    case 17: {
      // The call needs this flag but its result is not used: a destination whose owner has no
      // record gives null, and so the local region.
      bool missing = false;
      return s.unit != nullptr ? UnitHexOwner(world, *s.unit, true, missing) : nullptr;
    }
    case 18: return CellOwner(world, s.hex, false);
    case 20: return s.value.IsNumber() ? world.FindRegionById(static_cast<uint32_t>(s.value.NumberOr(0))) : nullptr;
    case kRoot: {
      const BindingValue root = c.owner.GetRootValue();
      // The -1 stands for a root that is no number and fails the range test, as it does for the
      // open parameter below.
      const int32_t number = root.NumberOr(-1);
      return number >= 0 && number <= 255 ? RegionNumbered(world, number) : nullptr;
    }
    case kParam: {
      const int32_t number = c.owner.openParam.NumberOr(-1);
      return number >= 0 && number <= world.HighestSlot() ? RegionNumbered(world, number) : nullptr;
    }
    default: return world.localRegion;  // 7, 9, 10, 19, 21..97 and above 99
  }
}

}  // namespace

// Maps a region to the one whose dealings are shown. With local region 1, focus region 5 and 2 as
// the parent of 5, number 1 becomes 5 and then 2. A number 3 without a parent stays 3.
int ShownRegionNumber(CGameInterface& ui, CWorld& world, int number) {
  const int local = LocalNumber(world);
  if (number == local) number = static_cast<int>(ui.focusRegion);
  // With no focus region the number is 0 here and is returned as it is, without a parent lookup.
  if (number != 0 && number != local) {
    if (const CRegion* parent = Overlord(world, number)) number = parent->regionNumber;
  }
  return number;
}

BindingSources ResolveBindingSources(const BindingContext& c, const Cobjects& object) {
  CGameInterface& ui = c.ui;
  CWorld& world = c.world;
  const auto& bytes = object.udefxc;
  BindingSources s;

  // The binding slot: the object's own byte, or the owner screen's when a code takes the owner's
  // parameter (a row screen's objects bind the slot of the row they were built for).
  const int own = Capped(bytes[kSlot]);
  // The object's own slot is kept apart, because s.slot may switch to the owner screen's slot just
  // below.
  s.ownSlotFlag = ui.slotHasRow[static_cast<size_t>(own)];
  s.ownSlotList = ui.slotListBoxes->At(own);
  s.slot = own;
  if (bytes[kRegion] == kParam || bytes[kValue] == kParam || bytes[kValue] == kParamUnit || bytes[kHex] == kParam)
    s.slot = Capped(c.owner.byteParam);
  ui.currentBindingSlot = s.slot;

  ui.displayMultiplier = PerYearFactor(Options());
  // Records the slot's value and row flag as they stand now, next to the slot they belong to.
  s.slotValueAtEntry = ui.slotValues[static_cast<size_t>(s.slot)];
  s.slotFlagAtEntry = ui.slotHasRow[static_cast<size_t>(s.slot)];

  // The hex comes first because value code 18 reads its owner.
  s.hex = BoundHex(c, bytes[kHex]);
  BindValue(c, bytes[kValue], object, s);
  Complete(world, s);

  s.region = BoundRegion(c, bytes[kRegion], s);
  if (s.region == nullptr) s.region = world.localRegion;

  // A reference already gave its item entry in Complete. Otherwise numbers from 1 up to count - 1
  // are looked up in the region, as technologies when udef is 0 and as unit types when not.
  if (!s.record.IsReference()) {
    const int32_t number = s.value.NumberOr(0);
    const bool technology = object.udef == 0;
    const uint32_t count = technology ? TechCount(world) : UnitTypeCount(world);
    if (number >= 1 && static_cast<uint32_t>(number) < count && s.region != nullptr)
      s.itemEntry = s.region->FindItemEntry(world, false, number, technology ? 1 : 2);
  }

  // Comes after the region is bound, so with hex code 3 the region code 18 finds no hex and ends
  // at the local region.
  if (bytes[kHex] == 3 && s.unit != nullptr) s.hex = CellOf(world, unit_reads::Position(*s.unit));

  ui.boundRegion = s.region != nullptr ? s.region->regionNumber : 0;
  ui.boundValueCopy = s.value;
  // The open parameter of the refreshed screen, while the kParam codes above read the owner
  // screen's; the two may be different screens.
  ui.screenParamCopy = c.refreshed.openParam;

  s.shownRegion = ShownRegionNumber(ui, world, s.region != nullptr ? s.region->regionNumber : 0);
  // Without a draft offer offerItems is not set. An open parameter of 0 picks the offered items
  // and any other value the requested ones, the same choice the action context makes.
  if (const CDipOffer* offer = ui.DraftOffer(s.shownRegion))
    s.offerItems = c.refreshed.openParam != BindingValue::Number(0) ? &offer->requested : &offer->offered;
  s.shiftHeld = IsKeyHeld(VK_SHIFT);
  return s;
}
