/*
 * Walks the world's units once, sorts those that pass the filters into three groups and fills a
 * list box with keyed rows. GroupOf decides the group from the type's marks and the branch, with
 * ServesBranch and SiteOfBranch as its tests. Counting comes before the open-group check, so
 * headers and the returned total include units whose rows stay hidden. The unit read hold is taken
 * before the walk and lasts until the function returns, and the selected row is chosen only after
 * the rows are emitted.
 */
#include "screens/defence_unit_lists.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/panel_services.h"
#include "screens/unit_rows.h"
#include "units/unit_branch_masks.h"
#include "units/unit_shared_reads.h"
#include "world/cell_position.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr int kGroups = 32;
// The type marks the list reads: the defence mark of the type's flag byte, the base mark and the
// two site kinds of the second flag word, the air kind of the first.
constexpr uint8_t kDefenceMark = 0x4;
constexpr uint32_t kBaseMark = 0x10;
constexpr uint32_t kNavalSite = 0x8;
constexpr uint32_t kAirSite = 0x100;
constexpr float kLevelScale = 1.0f / 240.0f;

bool ServesBranch(const UnitTypeRecord& type, int branch) {
  // A negative branch asks for any branch, so the loop below tries each one until the first match.
  if (branch >= 0) return TypeWorksForBranch(type, branch);
  for (int b = 0; b < kUnitBranchCount; ++b)
    if (TypeWorksForBranch(type, b)) return true;
  return false;
}

// Land is the absence of both marks, and a type with both passes for branch 1 as well as branch 2.
bool SiteOfBranch(const UnitTypeRecord& type, int branch) {
  const bool naval = (type.typeFlags2 & kNavalSite) != 0;
  const bool air = (type.typeFlags & kAirSite) != 0;
  switch (branch) {
    case -1:
      return true;
    case 0:
      return !naval && !air;
    case 1:
      return air;
    case 2:
      return naval;
    default:
      return false;
  }
}

// The unit's group, or none when it is left out.
std::optional<int> GroupOf(const UnitTypeRecord& type, int branch) {
  if ((type.flagByte253 & kDefenceMark) == 0) return std::nullopt;
  const bool base = (type.typeFlags2 & kBaseMark) != 0 && type.hexKindByte == 0;
  // Bases are tested first: a type with both bytes set lands here if it serves the branch, and
  // otherwise can still qualify as a site.
  if (base && type.byte13 != 0 && ServesBranch(type, branch)) return defence_group::kBases;
  if (base && type.byte163 != 0 && SiteOfBranch(type, branch)) return defence_group::kSites;
  // With branch -1 such a type falls through to the other units instead of being dropped.
  if (branch >= 0 && (type.byte13 != 0 || type.byte163 != 0)) return std::nullopt;
  return defence_group::kOther;
}

}  // namespace

int32_t FillDefenceList(CGameInterface& ui, Coblistbox& list, int32_t owner, int32_t branch, bool grouped) {
  CWorld& world = ui.TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kGroups);
  auto& counts = ClearedGroupCounts(ui, kGroups);
  const uint32_t mask = list.filterMask;
  // 0 stands for no selected hex, which cannot clash with a listed unit because units at position
  // 0 are skipped.
  const uint32_t selectedPosition = ui.selectedHexCell != nullptr
                                        ? CellPosition(world.map, world.map.IndexOfCell(ui.selectedHexCell).value_or(0))
                                        : 0;
  CUnitList* onSelectedHex = nullptr;
  int32_t counted = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    const UnitType* type = unit_reads::Type(unit);
    const uint32_t position = unit_reads::Position(unit);
    if (!(flags & unit_flags::kStructure) || (flags & unit_flags::kDead) || unit_reads::TypeNumber(unit) == 0 ||
        type == nullptr || position == 0)
      return true;
    if (owner >= 0 && unit_reads::Owner(unit) != owner) return true;
    const std::optional<int> group = GroupOf(*type, branch);
    // A filterMask of 0x5 admits groups 0 and 2; a mask of 0 admits none.
    if (!group || (mask & (1u << *group)) == 0) return true;
    ++counts[static_cast<size_t>(*group)];
    ++counted;
    if (!ListsGroupRows(list, grouped, *group)) return true;
    const BindingValue value = BindingValue::Reference(&unit);
    const int column = static_cast<int>(position & 0xFFFF);
    const int row = static_cast<int>(position >> 16);
    switch (list.sortByValue) {
      case 1: {
        // The tilde comes after letters and digits in ASCII, which keeps unnamed places apart from
        // ordinary names.
        const std::string name = FormatHexPosition(world, position, false);
        fill.AddByText(*group, value, name.empty() ? "~~~" : name, type->name);
        break;
      }
      case 3: {
        const HexCell* hex = world.map.CellAt(position);
        // A level of 120 gives 0.5 and the key -0.5; levels above 240 count as 1, a missing hex as
        // 0.
        const float level = hex != nullptr ? std::min(hex->level * kLevelScale, 1.0f) : 0.0f;
        fill.AddByKey(*group, value, -level, type->name);
        break;
      }
      case 4:
        // Column 12, row 34 gives 120034, so the column decides first and the row breaks ties.
        fill.AddByKey(*group, value, static_cast<float>(column * 10000 + row), type->name);
        break;
      default:
        fill.AddByKey(*group, value, -static_cast<float>(unit_reads::TypeNumber(unit)), type->name);
    }
    // The first listed unit on the hex wins; one in a closed group returned earlier and is never
    // selected.
    if (onSelectedHex == nullptr && selectedPosition != 0 && position == selectedPosition) onSelectedHex = &unit;
    return true;
  });
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerCounts = std::span<const uint32_t>(counts.data(), kGroups);
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  if (onSelectedHex != nullptr)
    list.SelectRowByValue(BindingValue::Reference(onSelectedHex), false, false, true, false);
  return counted;
}
