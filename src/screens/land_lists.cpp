/*
 * Fills two grouped lists from the world, one of hexes under placed units and one of hotspots,
 * flagged units and fixed entries. Both functions first collect what qualifies, then sort it into
 * ListFill buckets, and finally emit headers and rows and restore the selection. The group
 * counters come from the interface and are cleared at the start of each fill. Counting does not
 * depend on which group is open; only the making of rows does, so a closed group still has its
 * number.
 */
#include "screens/land_lists.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/panel_services.h"
#include "screens/unit_labels.h"
#include "screens/unit_rows.h"
#include "units/place_new_unit.h"
#include "units/unit_shared_reads.h"
#include "world/hotspots.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kBuckets = 4;
constexpr int kShownLandGroups = 3;
constexpr char kUnnamedKey[] = "~~~";  // sorts after every place name
constexpr float kLevelScale = 1.0f / 240.0f;

// Bits of a unit type's placement byte, as the land list groups by them.
namespace placement {
inline constexpr uint8_t kFirst = 0x1;
inline constexpr uint8_t kSecond = 0x2 | 0x8;
inline constexpr uint8_t kThird = 0x4;
}  // namespace placement

constexpr uint32_t kFlaggedUnit = 0x20;  // a unit the operations department follows

// The tests run from group 2 down, so a type with several bits lands in the highest group that
// matches: 0x5 gives 2 and 0x9 gives 1. A byte with none of the four bits gives 3.
int LandGroupOf(const UnitType& type) {
  if (type.placementByte & placement::kThird) return 2;
  if (type.placementByte & placement::kSecond) return 1;
  if (type.placementByte & placement::kFirst) return 0;
  return 3;
}

// A land group's header names the centre types the group's placement bits ask for (the centres its
// structures stand beside): group 1 holds two bits, so both names, joined.
std::string LandGroupName(const CWorld& world, int32_t group) {
  static constexpr uint8_t kBitsOfGroup[kShownLandGroups] = {placement::kFirst, placement::kSecond, placement::kThird};
  if (group < 0 || group >= kShownLandGroups) return {};
  std::string name;
  // Walks the bits 0x1, 0x2, 0x4 and 0x8 and keeps those in the group's mask; for group 1 the mask
  // is 0xA, so the second and fourth passes each add a name.
  for (uint8_t bit = 0x1; bit <= 0x8; bit = static_cast<uint8_t>(bit << 1)) {
    if (!(kBitsOfGroup[group] & bit)) continue;
    const auto type = static_cast<size_t>(AutomaticCentreType(bit));
    // Skipping unnamed types before the separator is added keeps stray commas out of the header.
    if (type >= world.unitTypes.size() || world.unitTypes[type].name.empty()) continue;
    if (!name.empty()) name += ", ";
    name += world.unitTypes[type].name;
  }
  return name;
}

// A placed, live unit of a type that stands on a hex.
bool PlacedOnMap(const CUnitList& unit) {
  // Read once, so both flag tests judge the same value.
  const uint32_t flags = unit_reads::Flags(unit);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 &&
         unit_reads::TypeNumber(unit) != 0 && unit_reads::Type(unit) != nullptr && unit_reads::Position(unit) != 0;
}

bool OnHold(const CUnitList& unit) {
  return (unit_reads::WorkingOrderWord(unit, order_word::kDeployment) & order_word15::kReserve) != 0;
}

// The hex's resource amount from the low half of its value entry: the mantissa with its two scale
// bits cleared, times 256 for bit 1 and times 16 for bit 0.
float HexAmount(CWorld& world, uint32_t cell) {
  // A cell without a value entry counts as 0. The shifts add up when both scale bits are set:
  // 0x0013 has mantissa 0x10, which becomes 16 * 256 * 16 = 65536. The largest result, 0xFFFC
  // shifted by 12, still fits in 32 bits, and its 14 significant bits convert to float exactly.
  const uint32_t* entry = world.map.ValueEntry(cell);
  const uint32_t word = entry != nullptr ? (*entry & 0xFFFF) : 0;
  uint32_t value = word & ~3u;
  if (word & 2) value <<= 8;
  if (word & 1) value <<= 4;
  return static_cast<float>(value);
}

std::string PlaceKey(const CWorld& world, const HexCell& hex) {
  const uint16_t index = LoadPlaceNameIndex(hex);
  std::string name = world.PlaceNameText(index);
  return !name.empty() ? name : std::string(kUnnamedKey);
}

// Orders by column, then row: column 12, row 34 gives 120034. This needs rows below 10000, and the
// float is exact only while the sum stays within 16777216.
float PositionKey(uint32_t position) { return static_cast<float>(HexColumn(position) * 10000 + HexRow(position)); }

void Count(int32_t* counter) {
  if (counter != nullptr) ++*counter;
}

}  // namespace

int32_t FillLandList(CGameInterface& ui, Coblistbox& list, const LandListRequest& request, int32_t* activeCount,
                     int32_t* totalCount) {
  static constexpr const char* kGroupRowScreen[] = {"LAN1_LB1", "LAN1_LB2", "LAN1_LB3"};
  CHap* const header = ui.RowTemplate("LAN1_LB0");
  const std::array<CHap*, kShownLandGroups> rows{ui.RowTemplate(kGroupRowScreen[0]), ui.RowTemplate(kGroupRowScreen[1]),
                                                 ui.RowTemplate(kGroupRowScreen[2])};
  ui.RowTemplate("LAN1_LB4");  // looked up with the others, though no group uses it
  CWorld& world = ui.TheWorld();
  // Held until the function returns, so it covers the gathering as well as the later reads through
  // the gathered pointers.
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kBuckets);
  auto& counts = ClearedGroupCounts(ui, 16);
  std::vector<CUnitList*> units;
  world.ForEachUnit([&](CUnitList& unit) {
    if (PlacedOnMap(unit)) units.push_back(&unit);
    return true;
  });
  int32_t considered = 0;
  for (CUnitList* unit : units) {
    const UnitType& type = *unit_reads::Type(*unit);
    if (request.centreTypesOnly && (type.typeFlags2 & unit_type_flags2::kCentreType) == 0) continue;
    if (ui.landListScope < 2 && request.secondFilter >= 0 && LoadUnitField(unit->rec.byte23) != request.secondFilter)
      continue;
    if (ui.landListScope < 1 && request.ownerFilter >= 0 && unit_reads::Owner(*unit) != request.ownerFilter) continue;
    const uint32_t position = unit_reads::Position(*unit);
    const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
    // A position outside the map drops the unit before any counter is touched, so it is missing
    // from the totals and from the return value too.
    if (!cell) continue;
    HexCell& hex = *world.map.Cell(*cell);
    const int group = LandGroupOf(type);
    // Units of group 3 stop here without a row, yet still reach the counters below.
    if (group < kShownLandGroups && ListsGroupRows(list, true, group)) {
      const BindingValue value = BindingValue::Reference(&hex);
      std::string name = request.textRows ? FormatHexPosition(world, position, true) : std::string();
      switch (request.sortMode) {
        case 1:
          fill.AddByText(group, value, PlaceKey(world, hex), std::move(name));
          break;
        case 2:
          // Buckets sort ascending, so the negated amount puts the richest hex first: -4096 comes
          // before -16.
          fill.AddByKey(group, value, -HexAmount(world, *cell), std::move(name));
          break;
        case 3:
          // Level 120 gives the key -0.5; levels of 240 and above all give -1 and keep the order
          // in which they were gathered.
          fill.AddByKey(group, value, -std::fmin(static_cast<float>(LoadLevel(hex)) * kLevelScale, 1.0f),
                        std::move(name));
          break;
        case 4:
          fill.AddByKey(group, value, PositionKey(position), std::move(name));
          break;
        default:
          fill.AddByKey(group, value, -static_cast<float>(unit_reads::TypeNumber(*unit)), std::move(name));
      }
    }
    ++counts[static_cast<size_t>(group)];
    ++considered;
    Count(totalCount);
    // A unit in the reserve is in the total but not in the active count.
    if (!OnHold(*unit)) Count(activeCount);
  }
  // Every shown group has its header; group 3 never shows.
  constexpr uint32_t kHeaded[kBuckets] = {1, 1, 1, 0};
  ListFill::RowOptions options;
  options.grouped = true;
  options.headerCounts = kHeaded;
  options.textRows = request.textRows;
  options.headerName = [&world](int32_t group) { return LandGroupName(world, group); };
  // Must be in place before Emit, which reads the list's header screen both to write headers and
  // to limit the rows to the open group.
  const HeaderScreenScope headers(list, header);
  CHap* const templates[kBuckets] = {rows[0], rows[1], rows[2], nullptr};
  fill.Emit(templates, options);
  // With no empty text and no first-row selection, an empty list stays empty and a lost selection
  // is not replaced.
  fill.Finish(nullptr, false);
  return considered;
}

int32_t FillOperationsList(CGameInterface& ui, Coblistbox& list, int region, int32_t sortMode) {
  CHap* const header = ui.RowTemplate("OPS1_LB1");
  // Indexed by bucket. The second template goes unused because nothing is gathered into bucket 1
  // and its header count is 0.
  CHap* const templates[kBuckets] = {ui.RowTemplate("OPS1_LB2"), ui.RowTemplate("OPS1_LB3"), ui.RowTemplate("OPS1_LB4"),
                                     ui.RowTemplate("OPS1_LB5")};
  CWorld& world = ui.TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kBuckets);
  auto& counts = ClearedGroupCounts(ui, 16);
  int32_t counted = 0;

  // The hotspots: bucket 0.
  std::vector<uint32_t> hotspots;
  world.hotspots.ForEach(region, [&](CHotspot& hotspot) {
    // Position 0 stands for no place on the map, here as in the unit test below.
    if (hotspot.rec.position != 0) hotspots.push_back(hotspot.rec.position);
  });
  for (const uint32_t position : hotspots) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
    if (!cell) continue;
    HexCell& hex = *world.map.Cell(*cell);
    ++counts[0];
    ++counted;
    if (!ListsGroupRows(list, true, 0)) continue;
    const BindingValue value = BindingValue::Reference(&hex);
    if (sortMode == 0 || sortMode == 2) {
      fill.AddByText(0, value, PlaceKey(world, hex), {});
    } else {
      // Modes other than 0, 2 and 4 give every hotspot the same key, which leaves them in the
      // order gathered.
      fill.AddByKey(0, value, sortMode == 4 ? PositionKey(position) : 0.0f, {});
    }
  }

  // The region's flagged units on the map: bucket 2.
  std::vector<CUnitList*> flagged;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    if (unit_reads::Owner(unit) == region && (flags & kFlaggedUnit) && (flags & unit_flags::kDead) == 0 &&
        unit_reads::TypeNumber(unit) != 0 && !OnHold(unit) && unit_reads::Position(unit) != 0)
      flagged.push_back(&unit);
    return true;
  });
  for (CUnitList* unit : flagged) {
    ++counts[2];
    ++counted;
    if (!ListsGroupRows(list, true, 2)) continue;
    const BindingValue value = BindingValue::Reference(unit);
    const uint32_t position = unit_reads::Position(*unit);
    const HexCell* hex = world.map.CellAt(position);
    if (sortMode == 1) {
      fill.AddByText(2, value, FormatLabel(world, unit, true), {});
    } else if (sortMode == 2 && hex != nullptr) {
      // A unit whose cell is not found falls through to the serial key instead; Put then appends
      // it at the tail if the bucket starts with a text-keyed entry.
      fill.AddByText(2, value, PlaceKey(world, *hex), {});
    } else if (sortMode == 4) {
      fill.AddByKey(2, value, PositionKey(position), {});
    } else {
      // Negated so that the highest serial comes first: 7 gives -7, ahead of -3. Mode 0 ends here
      // too, although it sorts the hotspots by place name.
      fill.AddByKey(2, value, -static_cast<float>(LoadUnitField(unit->rec.serial)), {});
    }
  }

  // The three fixed entries: bucket 3, counted by the region's programme counters.
  if (const CRegion* owner = world.PlayerRegion(region)) {
    // Adds to the group's own counter only; the returned count leaves the programmes out.
    for (const uint16_t used : owner->programmeUsed) counts[3] += used;
  }
  if (ListsGroupRows(list, true, 3)) {
    // Each entry is its own sort key, which keeps the rows in the order 10, 11, 12.
    for (int32_t entry = 10; entry <= 12; ++entry)
      fill.AddByKey(3, BindingValue::Number(entry), static_cast<float>(entry), {});
  }

  // Group 1 (the second bucket) is never shown.
  constexpr uint32_t kHeaded[kBuckets] = {1, 0, 1, 1};
  ListFill::RowOptions options;
  options.grouped = true;
  // A closed group gathers no rows, so these marks are what keep its header on the list and let it
  // be opened again.
  options.headerCounts = kHeaded;
  const HeaderScreenScope headers(list, header);
  fill.Emit(templates, options);
  fill.Finish(nullptr, false);
  return counted;
}
