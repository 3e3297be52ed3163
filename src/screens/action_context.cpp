// The action context: the activated object's binding bytes resolved into the slot, the hex cell,
// the value, the region and the offer an action works on.
#include <algorithm>

#include "gui/gui_manager.h"
#include "gui/key_modifiers.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "platform/window_messages.h"
#include "regions/dip_offer.h"
#include "screens/binding_regions.h"
#include "screens/binding_sources.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "units/unit_shared_reads.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using namespace binding_byte;
using namespace binding_regions;

// A second byte that binds nothing.
constexpr uint8_t kNoBinding = 0xFF;
// The third byte that, for a selection change, names the hex where the bound unit stands.
constexpr uint8_t kUnitHex = 3;

// The value of a screen's root or open parameter when the program made it a reference; a number
// names no record.
BindingValue ReferenceOnly(const BindingValue& value) { return value.IsReference() ? value : BindingValue(); }

// Gives an empty value for code 3 and any unlisted code. Code 3 depends on the bound unit, so
// ResolveActionContext fills it in after BindValue has run, and only for a selection change.
BindingValue BoundRecord(const ActionContext& c, uint8_t code) {
  switch (code) {
    case 0: return BindingValue::Reference(c.ui.selectedHexCell);
    case 1: return BindingValue::Reference(c.ui.hoveredHexCell);
    case 2: return BindingValue::Reference(c.world.map.CellAt(c.ui.Gui().mapView.hudHex));
    case kRoot: return ReferenceOnly(c.screen.GetRootValue());
    case kParam: return ReferenceOnly(c.screen.openParam);
    default: return {};
  }
}

// Needs boundRecord to be set already, because code 18 reads its hex. A code fills one of
// boundValue, boundPointer and boundItem, and an unlisted code fills none. Several codes read
// other interface fields here than in the content refresh: 16 takes selectedIndex here but
// selectedProduct there.
void BindValue(ActionContext& c, uint8_t code) {
  CGameInterface& ui = c.ui;
  // For a selection change these two codes fall through to the default case, so boundValue keeps
  // what it held on entry.
  if (c.forSelectionChange && (code == 18 || code == 19)) code = kNoBinding;
  switch (code) {
    case 0: c.boundValue = c.object.BoundValue(); break;
    case 1: c.boundValue = c.slotValue; break;
    case 6: c.boundValue = BindingValue::Number(ui.selectedPlacedKind); break;
    case 7: c.boundPointer = BindingValue::Reference(ui.selectedPlacedUnit); break;
    case 8: c.boundPointer = ui.focusEntry; break;
    case 10: c.boundValue = BindingValue::Number(LocalNumber(c.world)); break;
    case 11: c.boundValue = BindingValue::Number(static_cast<int32_t>(ui.focusRegion)); break;
    case 12: c.boundValue = BindingValue::Number(static_cast<int32_t>(ui.secondFocusRegion)); break;
    case 13: c.boundItem = ui.newsPopupItem; break;
    case 14: c.boundItem = ui.newsItemSelected; break;
    case 15: c.boundPointer = c.slotValue; break;
    case 16: c.boundValue = BindingValue::Number(ui.selectedIndex); break;
    case 17: c.boundItem = ui.timedMessage; break;
    // Without a hex in boundRecord the value stays as it was, where the content refresh would bind
    // 0.
    case 18:
      if (const HexCell* cell = c.boundRecord.As<HexCell>()) c.boundValue = BindingValue::Number(cell->LoadOwner());
      break;
    case 19: c.boundValue = BindingValue::Number(ui.selectedPlayerSlot); break;
    // With focus region 5 under parent 2, the value is 2 while the local region is 1. When region
    // 2 is itself the local one, Overlord gives null and the value stays 5.
    case 20: {
      const int focus = static_cast<int>(ui.focusRegion);
      const CRegion* overlord = Overlord(c.world, focus);
      c.boundValue = BindingValue::Number(overlord != nullptr ? overlord->regionNumber : focus);
      break;
    }
    case 21: c.boundValue = BindingValue::Number(ui.selectedTechnology); break;
    case kRootUnit: c.boundPointer = c.screen.GetRootValue(); break;
    case kParamUnit: c.boundPointer = c.screen.openParam; break;
    // All three codes bind the plain root value here; no structure type is looked up from it,
    // unlike in the content refresh.
    case kRootStructureType:
    case kRootValue:
    case kRoot: c.boundValue = c.screen.GetRootValue(); break;
    case kParam: c.boundValue = c.screen.openParam; break;
    default: break;
  }
  // A value the program made a reference is the entry the action works on (and its news item); a
  // number stays a number of any size.
  if (c.boundValue.IsReference()) {
    c.itemEntry = c.boundValue;
    // A news item already bound by code 13, 14 or 17 is kept.
    if (c.boundItem == nullptr) c.boundItem = c.boundValue.As<CNewsList>();
  }
  // A reference counts as 0 here, which also keeps it out of the item lookup by number in
  // ResolveActionContext.
  c.boundNumber = c.boundValue.NumberOr(0);
}

// The owner of the hex where the slot's unit stands; the table's entry 0 (the unowned placeholder)
// for a hex whose owner has no record.
CRegion* OwnerOfSlotUnitHex(ActionContext& c, const CUnitList& unit) {
  // The flag tells two null results apart: a hex off the map stays null and ends as the local
  // region, while an owner without a record becomes entry 0.
  bool missing = false;
  CRegion* owner = UnitHexOwner(c.world, unit, false, missing);
  return missing ? c.world.PlayerRegion(0) : owner;
}

// Runs after the record, value and news item are bound, since codes 3, 5 and 18 read the bound
// hex, 13 to 16 the news item and 20 the number. The unit codes 11, 12 and 17 use the slot's
// value, not boundPointer. A null result is replaced by the local region in the caller.
CRegion* BoundRegion(ActionContext& c, uint8_t code) {
  CWorld& world = c.world;
  const CUnitList* unit = c.slotValue.As<CUnitList>();
  switch (code) {
    case 0: return world.localRegion;
    case 1: return world.PlayerRegion(static_cast<int>(c.ui.focusRegion));
    case 2: return world.PlayerRegion(static_cast<int>(c.ui.secondFocusRegion));
    case 3:
    case 18: return CellOwner(world, c.boundRecord.As<HexCell>(), false);
    case 4: return CellOwner(world, c.ui.hoveredHexCell, false);
    case 5: return CellOwner(world, c.boundRecord.As<HexCell>(), true);
    case 6: return CellOwner(world, c.ui.hoveredHexCell, true);
    case 8: {
      const int focus = static_cast<int>(c.ui.focusRegion);
      CRegion* overlord = Overlord(world, focus);
      return overlord != nullptr ? overlord : world.PlayerRegion(focus);
    }
    case 11: return unit != nullptr ? OwnerOfSlotUnitHex(c, *unit) : nullptr;
    case 12: return unit != nullptr ? world.PlayerRegion(unit_reads::Owner(*unit)) : nullptr;
    case 13: return NewsRegion(world, c.boundItem, 0);
    case 14: return NewsRegion(world, c.boundItem, 1);
    case 15: return NewsRegion(world, c.boundItem, 2);
    case 16: return NewsRegion(world, c.boundItem, 3);
    case 17: {
      if (unit == nullptr) return nullptr;
      // Order word 3 holds the destination, and 0 means there is none. Only this branch turns an
      // owner without a record into entry 0; for a real destination such an owner gives null.
      if (unit_reads::WorkingOrderWord(*unit, 3) == 0) return OwnerOfSlotUnitHex(c, *unit);
      bool missing = false;
      return UnitHexOwner(world, *unit, true, missing);
    }
    case 20:
      return c.boundValue.IsNumber() ? world.FindRegionById(static_cast<uint32_t>(c.boundNumber)) : nullptr;
    default: return nullptr;  // 7, 9, 10, 19 and any other
  }
}

// The smaller of the game's count and the table's size, so that a number below it is a valid index
// into the table.
uint32_t ItemCount(const CWorld& world, bool technology) {
  return technology ? std::min<uint32_t>(world.gameState.techCount, static_cast<uint32_t>(world.techs.size()))
                    : std::min<uint32_t>(world.gameState.unitTypeCount, static_cast<uint32_t>(world.unitTypes.size()));
}

}  // namespace

// Fills the context in order of dependence: slot, record, value, the unit's hex, region, item
// entry, shown region and draft offer. Moving a step up would let it read fields that are not set
// yet.
void ResolveActionContext(ActionContext& c) {
  CGameInterface& ui = c.ui;
  // The type tag chooses the cast, and dynamic_cast leaves null when the object's class does not
  // match its tag. An edit box serves as both edit and text object.
  switch (c.object.type) {
    case gui_type::kString: c.textObject = dynamic_cast<Cobstring*>(&c.object); break;
    case gui_type::kEdit:
      c.editObject = dynamic_cast<Cobedit*>(&c.object);
      c.textObject = c.editObject;
      break;
    case gui_type::kListBox: c.listObject = dynamic_cast<Coblistbox*>(&c.object); break;
    default: break;
  }

  // A byte above kLastSlot counts as kLastSlot, so the slot can index the interface's slot arrays.
  c.slot = std::min<int>(c.object.udefxc[kSlot], kLastSlot);
  const auto slot = static_cast<size_t>(c.slot);
  c.slotValue = ui.slotValues[slot];
  c.slotWord = ui.slotWords[slot];
  c.slotList = ui.slotListBoxes->At(c.slot);
  // Defaults that an action body may override, as KeepPopupOpen does with keepPopupOpen.
  c.refresh = true;
  c.keepPopupOpen = false;
  c.shiftDown = IsKeyHeld(VK_SHIFT);

  c.boundRecord = BoundRecord(c, c.object.udefxc[kHex]);
  BindValue(c, c.object.udefxc[kValue]);
  // Has to follow BindValue, which finds the unit, and precede BoundRegion, so that region codes
  // 3, 5 and 18 see the unit's hex.
  if (c.forSelectionChange && c.object.udefxc[kHex] == kUnitHex) {
    if (const CUnitList* unit = c.boundPointer.As<CUnitList>())
      c.boundRecord = BindingValue::Reference(c.world.map.CellAt(unit_reads::Position(*unit)));
  }
  c.boundRegion = BoundRegion(c, c.object.udefxc[kRegion]);
  // The local region can be null too, hence the null checks further down.
  if (c.boundRegion == nullptr) c.boundRegion = c.world.localRegion;

  // Only a positive number is looked up; a reference set by BindValue stays as the entry. A udef
  // of 0 selects technologies, any other the unit types. With a count of 100, number 99 is looked
  // up and 100 is not.
  if (c.itemEntry.IsNumber() && c.boundRegion != nullptr && c.boundNumber > 0) {
    const bool technology = c.object.udef == 0;
    if (static_cast<uint32_t>(c.boundNumber) < ItemCount(c.world, technology))
      c.itemEntry = BindingValue::Reference(
          c.boundRegion->FindItemEntry(c.world, false, c.boundNumber, technology ? 1 : 2));
  }

  c.otherRegion = ShownRegionNumber(ui, c.world, c.boundRegion != nullptr ? c.boundRegion->regionNumber : 0);
  c.screenParam = c.screen.openParam;
  ui.lastOpenParam = c.screenParam;
  // A selection change gets no draft offer, so editedOffer and editedOfferItems are not set for
  // it.
  if (c.forSelectionChange) return;
  // Region 0 has no draft. With one, an open parameter of 0 picks the offered items and any other
  // value the requested ones.
  c.editedOffer = c.otherRegion > 0 ? ui.DraftOfferFor(c.otherRegion) : nullptr;
  if (c.editedOffer != nullptr)
    c.editedOfferItems = c.screenParam == BindingValue::Number(0) ? &c.editedOffer->offered : &c.editedOffer->requested;
}

bool ActionContext::Checked() const { return Cobjects::IsChecked(&object); }
