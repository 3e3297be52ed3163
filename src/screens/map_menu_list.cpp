// The map's popup menus list the "MENUMAP" entries of their menu that apply to the selected hex: by
// the local player's relation to the hex's owner (also while a facility stands on it) and to the
// owners of the units seen on it; some entries ask for an owned hex or a player's. The listed
// entries' actions become the popup-menu table's rows, which the menu's relay (1572) runs.
#include <array>
#include <optional>
#include <vector>

#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

namespace flag {
inline constexpr uint32_t kOwnRow = 0x1;
inline constexpr uint32_t kNotSelectable = 0x2;
inline constexpr uint32_t kOwnedHex = 0x40000;
inline constexpr uint32_t kPlayersHex = 0x80000;
inline constexpr int kOwnerRelations = 20;     // bits 20..23: toward the hex's owner
inline constexpr int kFacilityRelations = 24;  // bits 24..27: the same, while a facility stands on it
inline constexpr int kUnitRelations = 28;      // bits 28..31: toward the owners of units seen on it
}  // namespace flag

constexpr std::array<uint32_t, 4> kRelations{relation_mask::kSelf, relation_mask::kAllied, relation_mask::kNeither,
                                             relation_mask::kAtWar};
constexpr uint8_t kFacilityCategory = 6;
constexpr uint8_t kUnitOccupancy = 0x0F;

// The relations of the four bits from `first` that the entry asks for.
uint32_t AskedRelations(uint32_t flags, int first) {
  uint32_t asked = 0;
  for (size_t k = 0; k < kRelations.size(); ++k)
    if (flags & (1u << (first + static_cast<int>(k)))) asked |= kRelations[k];
  return asked;
}

// What the tests of one hex need, gathered once for all the entries.
struct HexView {
  CWorld& world;
  const CRegion* local;
  int owner;
  bool facility = false;            // a live facility stands on the hex
  std::array<bool, 4> unitsSeen{};  // units seen on the hex in each relation
};

bool Holds(const HexView& view, uint32_t relation) {
  return view.local != nullptr && view.local->HasRelation(false, view.owner, relation);
}

HexView LookAt(CWorld& world, uint32_t cell, const HexCell& hex) {
  const CWorld::UnitReadHold unitReaders(world);
  HexView view{world, world.localRegion, hex.LoadOwner()};
  const bool fog = view.local != nullptr && (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  const bool occupied = (hex.LoadOccupancy() & kUnitOccupancy) != 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive()) return true;
    if (unit.rec.flags & unit_flags::kStructure) {
      view.facility = view.facility || unit.rec.category == kFacilityCategory;
      return true;
    }
    if (!occupied || (fog && !SeenBy(*view.local, unit))) return true;
    for (size_t k = 0; k < kRelations.size(); ++k)
      if (view.local == nullptr || view.local->HasRelation(false, unit.rec.owner, kRelations[k]))
        view.unitsSeen[k] = true;
    return true;
  });
  return view;
}

bool Applies(const HexView& view, uint32_t flags) {
  const uint32_t toOwner = AskedRelations(flags, flag::kOwnerRelations);
  bool shown = false;
  if (view.owner == 0) {
    shown =
        toOwner == (relation_mask::kSelf | relation_mask::kAllied | relation_mask::kNeither | relation_mask::kAtWar);
  } else {
    for (uint32_t relation : kRelations) shown = shown || ((toOwner & relation) && Holds(view, relation));
  }
  if (view.facility) {
    const uint32_t toFacility = AskedRelations(flags, flag::kFacilityRelations);
    for (uint32_t relation : kRelations) shown = shown || ((toFacility & relation) && Holds(view, relation));
  }
  const uint32_t toUnits = AskedRelations(flags, flag::kUnitRelations);
  for (size_t k = 0; k < kRelations.size(); ++k) shown = shown || ((toUnits & kRelations[k]) && view.unitsSeen[k]);
  if (!shown) return false;
  if (flags & flag::kPlayersHex) {
    const CRegion* owner = view.world.PlayerRegion(view.owner);
    if (owner == nullptr || owner->LoadStatus() != region_status::kActiveHuman) return false;
  }
  return (flags & flag::kOwnedHex) == 0 || view.owner != 0;
}

}  // namespace

void CGameInterface::FillMapMenuList(Coblistbox& list, CHap* rowTemplate, int32_t menu) {
  list.SaveSelection();
  list.Clear(true);
  CWorld& world = TheWorld();
  const std::optional<uint32_t> cell =
      selectedHexCell != nullptr ? world.map.IndexOfCell(selectedHexCell) : std::nullopt;
  if (cell) {
    const HexView view = LookAt(world, *cell, *selectedHexCell);
    const std::vector<MenuMapRow>& entries = UiTables().menuMap;
    popupMenuRows.assign(entries.size(), {});
    for (size_t i = 0; i < entries.size(); ++i) {
      const MenuMapRow& entry = entries[i];
      if (entry.values[MenuMapRow::kMenu] != menu || !Applies(view, entry.flags)) continue;
      // The popup-menu relay runs the picked row's action from the menu's table.
      popupMenuRows[i] = {entry.values[MenuMapRow::kAction], entry.values[MenuMapRow::kActionValue]};
      CHap* screen = rowTemplate;
      if ((entry.flags & flag::kOwnRow) && list.Owner() != nullptr) screen = FindHap(list.Owner()->List(), entry.name);
      Cobjects* row = list.AddHapRow(0, 0, screen, BindingValue::Number(static_cast<int32_t>(i)), false, false, false);
      if (row != nullptr && (entry.flags & flag::kNotSelectable)) row->flags &= ~kSelectableRowFlags;
    }
  }
  list.RestoreSelection(false);
}
