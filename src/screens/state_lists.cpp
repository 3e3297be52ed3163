/*
 * Fills list boxes with regions, theatres, runs of numbers or fixed choices. Each filler queues
 * its rows in a ListFill under a text key, a number key or plain order, then calls Emit and
 * Finish. Number keys list smallest first, so fillers negate a figure to put the largest on top.
 * FillStateList gets its keys from RegionSortFigure and its theatre groups from CapitalTheatre,
 * and it counts regions per group as it goes because the headers are chosen from those counts
 * before Emit.
 */
#include "screens/state_lists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "data/localized_texts.h"
#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kRegionGroups = 32;
// Indexed by group mode, so it needs one entry for each of the modes 0..3 that FillStateList
// clamps to. No entry may exceed kRegionGroups, the size of the header array.
constexpr int kGroupsOfMode[] = {16, 32, 4, 32};

// The name of a table's entry, none beyond the table.
template <typename Table>
std::string NameAt(const Table& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)].name
                                                                 : std::string();
}
// The header row screens of the group modes; the four-group and theatre modes have none of their
// own (a list of those modes shows headers only through its "headerhap").
constexpr const char* kHeaderScreenOfMode[] = {"STA1_LB_CON", "STA1_LB_BLOCKS", nullptr, nullptr};
// Set in the kinds of each region, so a filter mask holding this bit passes them all.
constexpr uint32_t kEveryRegion = 0x80000000;
constexpr uint32_t kTheatreSetKind = 0x1;
constexpr uint32_t kCapitalTheatreKind = 0x2;
constexpr uint32_t kSkipWithParent = 0x4;
// Four columns of eleven products make the 44 codes 61..104; changing one of these constants means
// changing the others.
constexpr int kProducts = 11;
constexpr int kFirstProductCode = 61;
constexpr int kLastProductCode = 104;
constexpr int kFixedChoices = 12;

namespace code {
inline constexpr int kName = 1;
inline constexpr int kAlliedName = 5;
inline constexpr int kAtWarName = 6;
inline constexpr int kProductAscending = 10;
inline constexpr int kProductTotal = 11;
inline constexpr int kProductProduction = 12;
inline constexpr int kProductThirdColumn = 13;
}  // namespace code

// The product row's word that codes 10..13 read.
constexpr int kProductWordOfCode[] = {15, 15, 4, 5};

RegionSortKey Number(float value) { return {false, value}; }

// Codes 10 and 11 read the same word, but 10 negates it. As the list negates figures again, values
// 5 and 9 become -5 and -9, then keys 5 and 9, and so list smallest first.
float ProductFigure(const CRegion& region, int column, int product) {
  const float value = region.productRows[product].word[kProductWordOfCode[column - code::kProductAscending]];
  return column == code::kProductAscending ? -value : value;
}

}  // namespace

int CapitalTheatre(const CWorld& world, const CRegion& region) {
  const RegionState& state = region.confirmed;
  // Packs x into the low 16 bits and y into the high 16: x 3, y 2 gives 0x00020003. Going through
  // uint16_t keeps a negative x from spreading its sign bits into y's half.
  const uint32_t position =
      static_cast<uint16_t>(state.capitalX) | static_cast<uint32_t>(static_cast<uint16_t>(state.capitalY)) << 16;
  const HexCell* hex = world.map.CellAt(position);
  return hex != nullptr ? hex->TheatreIndex() : -1;
}

RegionSortKey RegionSortFigure(CWorld& world, const CRegion& region, int n, int sortCode, int reference) {
  if (sortCode >= kFirstProductCode && sortCode <= kLastProductCode) {
    // Code 75 gives offset 14, so column 10 + 1 = 11 and product 3: word 15 of product row 3.
    // Codes 10..13 reach the same columns for product 0 only.
    const int offset = sortCode - kFirstProductCode;
    return Number(ProductFigure(region, code::kProductAscending + offset / kProducts, offset % kProducts));
  }
  switch (sortCode) {
    case code::kName:
      return {true, 0.0f};
    case code::kAlliedName:
      // Allied regions sort by name, while the others get the number -1, which positiveOnly drops
      // from the list. The at-war case works the same way.
      return region.HasRelation(false, reference, relation_mask::kAllied) ? RegionSortKey{true, 0.0f} : Number(-1.0f);
    case code::kAtWarName:
      return region.HasRelation(false, reference, relation_mask::kAtWar) ? RegionSortKey{true, 0.0f} : Number(-1.0f);
    case code::kProductAscending:
    case code::kProductTotal:
    case code::kProductProduction:
    case code::kProductThirdColumn:
      return Number(ProductFigure(region, sortCode, 0));
    case 20:
      return Number(region.civApproval);
    case 21:
      return Number(region.milApproval);
    case 22:
      return Number(region.treasury);
    case 24:
      return Number(region.gdpc);
    case 25:
      return Number(region.refPopulation);
    case 26:
      return Number(region.techLevel);
    case 27:
      return Number(static_cast<float>(region.working.defcon));
    case 32:
      return Number(region.popTotalArmy);
    case 34:
      return Number(static_cast<float>(region.govType));
    case 35:
      return Number(static_cast<float>(region.GetLandArea(world)));
    case 36:
      return Number(static_cast<float>(region.GetRelationClass(false, reference)));
    case 37:
      // A yes or no becomes 1 or 0, so members list ahead of the rest and positiveOnly leaves just
      // the members.
      return Number((region.working.stateFlags & state_flags::kWorldMarketMember) != 0 ? 1.0f : 0.0f);
    case 38:
      return Number(region.worldIntegrity);
    case 39:
      return Number(region.domSubsidyRating);
    case 43:
      return Number(region.politic);
    case 56: {
      // The tension is the local region's toward region n, not one held by the listed region.
      // Without a local region, or with n outside 0..255, the figure is 0.
      const CRegion* local = world.localRegion;
      return Number(local != nullptr && n >= 0 && n < 256 ? local->tension[n] : 0.0f);
    }
    case 57:
      return Number(region.confirmed.warSet.Any() ? 1.0f : 0.0f);
    case 58:
      return Number(region.GetRelationTension(world, reference));
    case 59:
      return Number(static_cast<float>(region.confirmed.alliedSet.Count()));
    case 60:
      return Number(static_cast<float>(region.confirmed.warSet.Count()));
    case 105:
      return Number(region.sphere);
    case 106:
      return Number(static_cast<float>(region.parentRegion));
    default:
      return Number(static_cast<float>(n));
  }
}

int32_t FillStateList(CGameInterface& ui, Coblistbox& list, const StateListRequest& request, int32_t* totalCount,
                      int32_t* activeCount) {
  // The mode indexes two four-entry tables, so an out-of-range request is pulled to the nearest
  // valid mode.
  const int mode = std::clamp(request.groupMode, 0, 3);
  // The list's own header screen wins over the mode's default; with neither, header is null.
  CHap* const header = list.headerScreen != nullptr           ? list.headerScreen
                       : kHeaderScreenOfMode[mode] != nullptr ? ui.RowTemplate(kHeaderScreenOfMode[mode])
                                                              : nullptr;
  CWorld& world = ui.TheWorld();
  ListFill fill(list, kRegionGroups);
  auto& counts = ClearedGroupCounts(ui, kRegionGroups);
  const uint32_t mask = list.filterMask;
  const int theatre = ui.selectionTheatre;
  const int highest = world.HighestSlot();
  int32_t counted = 0;
  for (int n = 1; n <= highest; ++n) {
    const CRegion* region = world.PlayerRegion(n);
    // Must come before anything that dereferences the region.
    if (!RegionIsActive(region, false)) continue;
    // The reference region is left out of the counts too; its row is added after the loop.
    if (request.skipReference && n == request.referenceRegion) continue;
    const int capitalTheatre = CapitalTheatre(world, *region);
    const uint32_t kinds = kEveryRegion | (capitalTheatre == theatre ? kCapitalTheatreKind : 0);
    if ((mask & kSkipWithParent) && region->parentRegion != 0) continue;
    // The kind filter works only on ungrouped lists with a non-zero mask, while the parent test
    // above applies to grouped ones as well. Bit 0x4 is no kind, so an ungrouped list needs a kind
    // bit beside it to show anything.
    if (!request.grouped && mask != 0 && (kinds & mask) == 0) continue;
    int group = 0;
    if (request.grouped && mode == 0) group = region->continentNum;
    if (request.grouped && mode == 3) group = capitalTheatre;
    // Keeps the group inside the count and header arrays. In theatre mode it also drops a region
    // whose capital has no theatre (-1), which then goes uncounted.
    if (group < 0 || group >= kRegionGroups) continue;
    // Only the row depends on this test; the counts below go on without it, so a theatre whose
    // rows are not listed still gets its header.
    if (ListsGroupRows(list, request.grouped, group)) {
      const RegionSortKey key = RegionSortFigure(world, *region, n, request.sortCode, request.referenceRegion);
      const BindingValue value = BindingValue::Number(n);
      std::string name = region->GetName(world);
      if (key.byName) {
        fill.AddByText(group, value, name, name);
      } else if (key.number > 0.0f || !request.positiveOnly) {
        // Negated to list the largest first: figures 500 and 200 become keys -500 and -200.
        fill.AddByKey(group, value, -key.number, std::move(name));
      }
    }
    // Regions that positiveOnly kept out of the rows are counted as well, so the result can exceed
    // the number of rows. The two out counters are added to, not set, so the caller must start
    // them off.
    ++counts[static_cast<size_t>(group)];
    ++counted;
    if (totalCount != nullptr) ++*totalCount;
    if (activeCount != nullptr) ++*activeCount;
  }
  // This row goes straight into the list before Emit adds the sorted ones, which keeps it on top.
  // A text row needs the region for its name; a template row needs only its number.
  if (request.skipReference) {
    const BindingValue value = BindingValue::Number(request.referenceRegion);
    const CRegion* reference = world.PlayerRegion(request.referenceRegion);
    if (request.textRows) {
      if (reference != nullptr) list.AddTextRowCopy(reference->GetName(world).c_str(), value, 0, 0, false, true);
    } else if (request.rowTemplate != nullptr) {
      list.AddHapRow(0, 0, request.rowTemplate, value, false, false, false);
    }
  }
  // Groups beyond the mode's count have no header; a continent group shows only for a continent of
  // the world's table, a theatre group only with regions in it.
  std::array<uint32_t, kRegionGroups> headed{};
  for (int group = 0; group < kGroupsOfMode[mode]; ++group)
    headed[static_cast<size_t>(group)] = mode == 3 ? counts[static_cast<size_t>(group)] : 1;
  if (mode == 0) {
    for (int group = 0; group < kGroupsOfMode[mode]; ++group) {
      // The size test must come first, as the table may hold fewer continents than the mode has
      // groups.
      const bool inUse = static_cast<size_t>(group) < world.continents.size() && !world.continents[group].name.empty();
      if (!inUse) headed[static_cast<size_t>(group)] = 0;
    }
  }
  if (mode == 3) {
    for (int group = 0; group < kGroupsOfMode[mode]; ++group) {
      const bool named = static_cast<size_t>(group) < world.theatres.size() && !world.theatres[group].name.empty();
      if (!named) headed[static_cast<size_t>(group)] = 0;
    }
  }
  ListFill::RowOptions options;
  options.grouped = request.grouped;
  options.headerCounts = headed;
  options.textRows = request.textRows;
  // A continent's header shows the continent's name, a theatre's the theatre's.
  if (mode == 0) options.headerName = [&world](int32_t group) { return NameAt(world.continents, group); };
  if (mode == 3) options.headerName = [&world](int32_t group) { return NameAt(world.theatres, group); };
  // Needs a name so that it lives until the function returns; an unnamed temporary would end
  // before Emit runs.
  const HeaderScreenScope headers(list, header);
  CHap* const templates[] = {request.rowTemplate};
  fill.Emit(templates, options);
  fill.Finish(nullptr, false);
  return counted;
}

int32_t FillTheatreList(CGameInterface& ui, Coblistbox& list, int32_t sortMode, bool positiveOnly, bool textRows,
                        int32_t* totalCount) {
  CWorld& world = ui.TheWorld();
  ListFill fill(list, 1);
  auto& counts = ClearedGroupCounts(ui, 16);
  int32_t counted = 0;
  const size_t slots = std::min<size_t>(world.theatres.size(), 32);
  for (size_t slot = 0; slot < slots; ++slot) {
    const TheatreRecord& theatre = world.theatres[slot];
    // The slot number, not a running count, is the row's value, so gaps left by unnamed theatres
    // do not shift the others.
    if (theatre.name.empty()) continue;
    const BindingValue value = BindingValue::Number(static_cast<int32_t>(slot));
    if (sortMode == 1) {
      fill.AddByText(0, value, theatre.name, theatre.name);
    } else {
      const auto figure = static_cast<float>(theatre.value8);
      // Unlike in the region list, a theatre dropped here is not counted either. Sorting by name
      // ignores positiveOnly.
      if (positiveOnly && figure <= 0.0f) continue;
      fill.AddByKey(0, value, -figure, theatre.name);
    }
    ++counts[0];
    ++counted;
    if (totalCount != nullptr) ++*totalCount;
  }
  ListFill::RowOptions options;
  options.textRows = textRows;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return counted;
}

void FillSortedValueList(Coblistbox& list, CHap* rowTemplate, int32_t count, bool ascending) {
  // The sign of the key sets the direction: for a count of 3, descending keys 0, -1, -2 list the
  // values 2, 1, 0. A count of 0 or less queues no rows.
  ListFill fill(list, 1);
  for (int32_t i = 0; i < count; ++i)
    fill.AddByKey(0, BindingValue::Number(i), ascending ? static_cast<float>(i) : -static_cast<float>(i), {});
  CHap* const templates[] = {rowTemplate};
  fill.Emit(templates, {});
  fill.Finish(nullptr, false);
}

void FillFixedChoiceList(Coblistbox& list) {
  ListFill fill(list, 1);
  const LocalizedTexts& texts = LocalTexts();
  // Text 0 goes with value 10 and text 11 with value 21, so gamevictory must hold at least twelve
  // texts. AddInOrder takes no sort key, so the table's order stands.
  for (int i = 0; i < kFixedChoices; ++i) fill.AddInOrder(0, BindingValue::Number(i + 10), texts.gamevictory[i]);
  ListFill::RowOptions options;
  options.textRows = list.rowTemplate == nullptr;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
}
