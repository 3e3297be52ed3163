/*
 * Backs the panels with text formatting, region stepping, list and array edits, and a unit lookup
 * on a hex. Place texts build on one another: a place's own name comes first, then the hex's name,
 * then its column and row. Finding is kept apart from changing, so both removal-by-value helpers
 * search first and do nothing when the search fails. No state is kept here between calls; what
 * changes is the list, array or list box the caller passes in.
 */
#include "screens/panel_services.h"

#include <atomic>
#include <cstring>

#include "data/grow_array.h"
#include "data/intrusive_list.h"
#include "data/number_text.h"
#include "gui/ob_list_box.h"
#include "units/unit_shared_reads.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr size_t kPlaceNameChars = 47;
constexpr size_t kNameListLimit = 1003;
constexpr uint32_t kNotSelectable = unit_flags::kDead | unit_flags::kStructure | unit_flags::kCarried;
constexpr uint32_t kWaitsInReserve = 0x2;  // confirmed order word 15

}  // namespace

uint16_t LoadPlaceNameIndex(const HexCell& hex) {
  // The const_cast is there because atomic_ref takes a mutable reference; the cell is only read.
  // Relaxed order yields an untorn value but orders no other field of the cell.
  return std::atomic_ref<uint16_t>(const_cast<uint16_t&>(hex.placeName)).load(std::memory_order_relaxed);
}

uint8_t LoadLevel(const HexCell& hex) {
  return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(hex.level)).load(std::memory_order_relaxed);
}

std::string FormatHexPosition(const CWorld& world, uint32_t position, bool withPosition) {
  const HexCell* hex = world.map.CellAt(position);
  if (hex == nullptr) return {};
  // Index 0 means unnamed. An index whose text is empty also falls through to the column and row.
  if (const uint16_t index = LoadPlaceNameIndex(*hex); index != 0) {
    if (std::string name = world.PlaceNameText(index); !name.empty()) return name.substr(0, kPlaceNameChars);
  }
  if (!withPosition) return {};
  char buffer[kNumberTextChars + 1];
  return FormatTextN(buffer, "X:%03d Y:%03d", HexColumn(position), HexRow(position));
}

std::string FormatPlaceName(const CWorld& world, const std::string& name, uint32_t position) {
  if (!name.empty()) return name;
  if (position == 0) return {};
  return FormatHexPosition(world, position, true);
}

std::string FormatPlayerNameList(const CWorld& world, const RegionSet* regions) {
  const bool network = world.Net().multiplayer;
  std::string text;
  bool first = true;
  const int highest = world.HighestSlot();
  for (int n = 0; n <= highest && n < 256; ++n) {
    if (regions != nullptr && !regions->Has(n)) continue;
    const CRegion* region = const_cast<CWorld&>(world).PlayerRegion(n);
    if (region == nullptr) continue;
    if (!first) text += "; ";
    first = false;
    text += region->GetName(world);
    // Tested after the name is added, so the text can pass the limit by part of a name: 1003
    // characters go on, 1004 stop, even when this was the last region.
    if (text.size() > kNameListLimit) return text + " ...";
    if (network) {
      text += " (" + region->GetDisplayName(world) + ")";
      if (text.size() > kNameListLimit) return text + "...";
    }
  }
  return text;
}

std::string FormatIndexedName(int32_t number, const char* text) {
  char buffer[kNumberTextChars + 1];
  return FormatTextN(buffer, "[%2d] %s", number, text != nullptr ? text : "--");
}

int NextActiveRegion(const CWorld& world, int current, int step, int skip) {
  const int highest = world.HighestSlot();
  if (highest < 1) return current;
  if (step == 0) step = -1;
  int region = current;
  // Each region once at most: a world without another eligible region gives the current one back.
  for (int tries = 0; tries < highest; ++tries) {
    // Wrapping goes to the far end and drops any remainder: with highest 4, step 2 from 3 gives 5,
    // then 1. Skipped and empty slots use up a try as well.
    region += step;
    if (region > highest) region = 1;
    if (region < 1) region = highest;
    const CRegion* record = const_cast<CWorld&>(world).PlayerRegion(region);
    if (region == skip || record == nullptr) continue;
    if (record->status != region_status::kNone && record->status != region_status::kEliminated) return region;
  }
  return current;
}

int GetDepartmentPage(int department) {
  const int page = std::clamp(department - 1, 0, 5);
  // Department 5 gives 4 and so 5, department 6 gives 5 directly; 0 and below give page 0.
  return page == 4 ? 5 : page;
}

int64_t HexIndexOf(const CWorld& world, uint32_t position) {
  const std::optional<uint32_t> index = world.map.CellIndexOf(position);
  // The signed 64-bit result holds every 32-bit index and still leaves -1 free.
  return index ? static_cast<int64_t>(*index) : -1;
}

bool TestOrderMask(const uint32_t (&words)[2], int which, uint32_t mask) {
  return (words[which == 0 ? 0 : 1] & mask) != 0;
}

bool ListBoxIsEmpty(const Coblistbox& list) { return list.FirstRow() == nullptr; }

CLListItem* FindListItemByKey(CLList& list, const void* key) {
  for (CLListItem* item = list.first; item != nullptr; item = item->next)
    if (item->GetData() == key) return item;
  return nullptr;
}

void CopyListEntries(CLList& target, const CLList& source, bool append) {
  // The two lists must differ, since emptying the target first would free the entries about to be
  // copied.
  if (!append) CLListItem::FreeAll(target);
  for (const CLListItem* item = source.first; item != nullptr; item = item->next) {
    const auto* entry = dynamic_cast<const CLListEntry*>(item);
    if (entry != nullptr) target.AddTail(new CLListEntry(entry->GetPayload(), entry->key));
  }
}

void RemoveListEntryByData(CLList& list, const void* data) {
  if (CLListItem* item = FindListItemByKey(list, data)) {
    // Unlinked before it is freed, so the list never points at a deleted item.
    list.Remove(item);
    delete item;
  }
}

uint32_t FindArrayValue(const CGrowArray& array, uint32_t value) {
  if (array.elementSize != static_cast<int32_t>(sizeof(uint32_t))) return 0;
  for (uint32_t i = 0; i < array.count; ++i) {
    uint32_t element = 0;
    std::memcpy(&element, array.At(i), sizeof element);
    if (element == value) return i + 1;
  }
  return 0;
}

void IntArrayRemoveAt(CGrowArray& array, int64_t index) {
  if (array.elementSize != static_cast<int32_t>(sizeof(uint32_t))) return;
  if (index < 0 || index >= static_cast<int64_t>(array.count)) return;
  const auto at = static_cast<uint32_t>(index);
  // The ranges overlap, hence memmove. With 5 elements and index 1, three move down (12 bytes);
  // for the last index none do.
  std::memmove(array.At(at), array.At(at + 1), (array.count - at - 1) * sizeof(uint32_t));
  --array.count;
}

void IntArrayRemoveValue(CGrowArray& array, uint32_t value) {
  // The place found is 1-based, so 1 is taken off for the index.
  if (const uint32_t place = FindArrayValue(array, value); place != 0) IntArrayRemoveAt(array, place - 1);
}

void RestoreListScroll(Coblistbox& list) {
  if (Cobjects* first = list.FirstRow()) list.SelectRow(first, false, false, true);
}

CUnitList* FindNthSelectableUnitAtHex(CWorld& world, uint32_t position, int n) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
  if (!cell || n < 0) return nullptr;
  // Held until the return, so it covers the whole walk but not the caller's later use of the unit.
  const CWorld::UnitReadHold unitReaders(world);
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    if ((unit_reads::Flags(unit) & kNotSelectable) != 0 || unit_reads::TypeNumber(unit) == 0) return true;
    // Only eligible units count down: for n = 2 two are passed and the third is examined.
    if (n-- > 0) return true;
    // The reserve is tested on that one unit alone; if it fails, the walk still ends and the
    // result is null, not the next unit that waits.
    if (LoadOrderWord(unit.rec.confirmedOrders, order_word::kDeployment) & kWaitsInReserve) found = &unit;
    return false;
  });
  return found;
}
