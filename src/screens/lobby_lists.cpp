// What the lobby's screens ask of the interface controller: the regions a player can pick, whether
// the start may be pressed, and the tutorials.
#include <algorithm>
#include <string>

#include "gui/gui_manager.h"
#include "gui/interface_tables.h"
#include "gui/ob_list_box.h"
#include "net/session_peers.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "world/world.h"

namespace {

constexpr uint32_t kInScenarioKinds = 3;  // a region of the scenario counts as both kinds
constexpr uint32_t kOtherKinds = 1;
constexpr uint32_t kSkipNonPlayable = 0x4;
constexpr uint32_t kSkipWithParent = 0x8;

// The list's sort selectors that sort by a region figure; any other number sorts by region number.
constexpr uint32_t kSortByName = 0;
constexpr uint32_t kSortByGdpc = 24;
constexpr uint32_t kSortByPopulation = 25;
constexpr uint32_t kSortByTechLevel = 26;

// A lobby that hosts a network session: only it waits for every player to be ready.
constexpr int32_t kHostingSessionKind = 3;
constexpr int32_t kLastStartStateOpen = 2;

float SortFigure(const CRegion& region, uint32_t selector, int slot) {
  switch (selector) {
    case kSortByGdpc:
      return region.gdpc;
    case kSortByPopulation:
      return region.refPopulation;
    case kSortByTechLevel:
      return region.techLevel;
    default:
      return static_cast<float>(slot);
  }
}

// The continent group of a region. The table has 16 continents; a region with a number beyond it
// joins group 0 with the regions that name no continent, so it can still be picked.
int ContinentGroup(const CRegion& region) { return region.continentNum < kContinentCount ? region.continentNum : 0; }

}  // namespace

int32_t CGameInterface::FillRegionPickList(Coblistbox& list, bool grouped, bool textRows) {
  CWorld& world = TheWorld();
  ListFill fill(list, kContinentCount);
  auto& counts = groupCounts[static_cast<size_t>(std::clamp(currentBindingSlot, 0, kBindingSlots - 1))];
  std::fill_n(counts.begin(), kContinentCount, 0u);
  const bool limitToScenario = (world.sessionSettings.optionFlags & session_options::kLimitInScenario) != 0;
  const uint32_t mask = list.filterMask;
  int32_t counted = 0;
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot) {
    const CRegion* region = world.PlayerRegion(slot);
    if (!RegionIsActive(region, false)) continue;
    const uint32_t flags = region->regionFlags;
    const uint32_t kinds =
        !limitToScenario || (flags & region_flags::kInScenario) != 0 ? kInScenarioKinds : kOtherKinds;
    if ((mask & kSkipNonPlayable) != 0 && (flags & region_flags::kNonPlayable) != 0) continue;
    if ((mask & kSkipWithParent) != 0 && region->parentRegion != 0) continue;
    if (mask != 0 && (kinds & mask) == 0) continue;
    const int group = grouped ? ContinentGroup(*region) : 0;
    // Groups open and close by their header rows; a list without a header template lists them all.
    const bool open =
        !grouped || list.headerScreen == nullptr || (list.GroupOpen() && list.OpenGroup() == group + 1);
    if (open) {
      const BindingValue value = BindingValue::Number(slot);
      std::string name = region->GetName(world);
      if (list.sortByValue == kSortByName) {
        fill.AddByText(group, value, name, name);
      } else {
        const float figure = SortFigure(*region, list.sortByValue, slot);
        if (!(figure > 0.0f)) continue;
        fill.AddByKey(group, value, -figure, std::move(name));
      }
    }
    ++counts[static_cast<size_t>(group)];
    ++counted;
  }
  const bool client = world.Net().multiplayer && !world.Net().isHost;
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerCounts = std::span<const uint32_t>(counts.data(), kContinentCount);
  options.textRows = textRows;
  options.clearedRowFlags = client ? kSelectableRowFlags : 0;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return counted;
}

bool CGameInterface::CanStartGame() const {
  const CWorld& world = TheWorld();
  if (world.HighestSlot() < 1 || startState > kLastStartStateOpen) return false;
  if (Gui().sessionKind != kHostingSessionKind) return true;
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(Net(), world);
  for (int slot = 1; slot < kNetSlotCount; ++slot) {
    const NetSlot& netSlot = slots[static_cast<size_t>(slot)];
    if (netSlot.state == net_slot_state::kInUse && netSlot.ready == 0) return false;
  }
  return true;
}

void CGameInterface::FillTutorialList(Coblistbox& list) {
  const InterfaceTables& tables = UiTables();
  list.SaveSelection();
  list.Clear(true);
  for (int chapter = 0; chapter < kTutorialChapterCount; ++chapter) {
    const CLList* steps = tables.tutorial.Chapter(chapter);
    if (steps == nullptr || steps->first == nullptr) continue;
    const auto& first = static_cast<const CTutorial&>(*steps->first);
    const auto textNumber = static_cast<uint32_t>(first.values[kTutorialTextColumn]);
    if (textNumber >= tables.tutorialTexts.size()) continue;
    const std::string& title = tables.tutorialTexts[textNumber].texts[0];
    if (title.empty()) continue;
    list.AddTextRowCopy(title.c_str(), BindingValue::Number(chapter), 0, 0, false, false);
  }
  list.RestoreSelection(false);
}
