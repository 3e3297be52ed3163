// The department screens of land, research, state, operations and defence, each with its pages:
// the lists the departments fill, the bars that set their levels and the buttons that act on the
// row picked. The treasury's are in department_treasury_screens.cpp.
#include <iterator>
#include <string>
#include <utility>

#include "screen_families/department_figure_pages.h"
#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;
using namespace department_parts;

namespace {

// Departments by index, as the department tabs carry them.
constexpr int32_t kLand = 0, kResearch = 2, kState = 4, kOperations = 5, kDefence = 6;

// Action ids of the department pages.
namespace act {
inline constexpr int32_t kCentreOnSlotHex = 659, kCapitalHere = 654, kHaltProduct = 337;
inline constexpr int32_t kResearchLevel = 458, kResearchPick = 222, kDevelopDesign = 218, kBuildUnits = 442,
                         kOrderPage = 2070, kBranch = 530;
inline constexpr int32_t kSlotTakesRow = 1691;
inline constexpr int32_t kDeclareWar = 138, kDiplomacy = 1900, kDefenceReadiness = 914;
inline constexpr int32_t kSalaries = 893, kMaintenance = 900;
}  // namespace act

// Display ids of the department pages: the department lists, and the values and bars they show.
namespace shown {
inline constexpr int32_t kDefenceBases = 2133, kDefenceSites = 2134;
inline constexpr int32_t kFlaggedCargo = 2381, kPlatformCargo = 937;
inline constexpr int32_t kDefenceList = 810, kLandList = 811, kResearchList = 813, kStateList = 815,
                         kOperationsList = 816, kPlacementList = 808;
inline constexpr int32_t kProductionList = 873, kProductionDetail = 877, kResearchQueue = 613, kResearchableTechs = 605,
                         kBuildableTypes = 502, kDesignList = 535, kBuildablePlatformTypes = 501,
                         kPlatformDesignList = 397;
inline constexpr int32_t kRegionName = 102;
inline constexpr int32_t kResearchLevelBar = 458, kResearchLevel = 461;
inline constexpr int32_t kSalariesBar = 893, kSalariesSpent = 889, kMaintenanceBar = 900, kMaintenanceSpent = 899,
                         kDefenceReadiness = 914;
}  // namespace shown

// The binding code of the focus region (the nation picked in the state list).
constexpr uint8_t kFocusRegionCode = 1;
// The order page of the research choice (2070) that queues technologies.
constexpr int32_t kTechnologyPage = 5;
// The row screens of the research lists: a technology, a unit type.
constexpr const char* kTechnologyRow = "RES2_1_LB";
constexpr const char* kUnitTypeRow = "DEF2_5_LB0";
constexpr const char* kDefenceUnitRow = "DEF1_LB1";
// The header of a platform group (the groups of the types that serve several platforms).
constexpr const char* kPlatformHeader = "DEF2_5_LB1";
// The branches whose types the designs page lists (530 takes them 1-based): army, air force, navy,
// and the strategic branch, whose types serve several platforms and are listed by platform.
constexpr const char* kBranches[] = {"Army", "Air force", "Navy", "Strategic"};
constexpr auto kBranchCount = static_cast<int32_t>(std::size(kBranches));
// A group with this flag reports its entry's value, not its own.
constexpr uint32_t kGroupReportsEntry = 0x40000;

constexpr int32_t kListTop = 24, kButtonRow = 540, kHalf = kPageWidth / 2;

void LandScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  DepartmentScreen(built, list, "LAN", kLand, "Land", {"Places", "Production"});
  {
    Cobjects& page = DepartmentPage(built, list, "LAN", 0);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Places on the selected hex's land");
    SlotList(s, page, "Places", At(0, kListTop, kPageWidth, 500), shown::kLandList, shown::kLandList, slot::kPlace);
    SlotButton(s, page, "Centre", At(0, kButtonRow, kHalf - 4, kButtonHeight), "Centre on it", act::kCentreOnSlotHex, 0,
               slot::kPlace, "Centre the map on the place picked");
    s.Button(page, "Capital", At(kHalf + 4, kButtonRow, kHalf - 4, kButtonHeight), "Capital here", act::kCapitalHere, 0,
             "Make the selected hex the capital");
  }
  {
    Cobjects& page = DepartmentPage(built, list, "LAN", 1);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Products made on the land");
    SlotList(s, page, "Products", At(0, kListTop, kPageWidth, 250), shown::kProductionList, shown::kProductionList,
             slot::kProduct);
    Caption(s, page, "DetailCap", 284, "Where the product picked comes from");
    s.List(page, "Detail", At(0, 306, kPageWidth, 220), shown::kProductionDetail, 0);
    s.CheckBox(page, "Halt", 0, kButtonRow + 8, 300, "Halt the product picked", act::kHaltProduct, 0)
        .udefxc[binding::kSlotByte] = slot::kProduct;
  }
}

void ResearchScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  DepartmentScreen(built, list, "RES", kResearch, "Research", {"Research", "Technologies", "Designs"});
  {
    Cobjects& page = DepartmentPage(built, list, "RES", 0);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Research under way");
    SlotList(s, page, "Research", At(0, kListTop, kPageWidth, 250), shown::kResearchList, shown::kResearchList,
             slot::kResearch);
    Caption(s, page, "QueueCap", 284, "Waiting to start");
    s.List(page, "Queue", At(0, 306, kPageWidth, 140), shown::kResearchQueue, 0);
    Caption(s, page, "EffortCap", 456, "Effort");
    const char* const kLevels[] = {"Civil", "Military", "Overall"};
    for (int32_t level = 0; level < 3; ++level)
      SliderRow(s, page, ("Effort" + std::to_string(level)).c_str(), 478 + level * 26, kLevels[level],
                act::kResearchLevel, shown::kResearchLevelBar, shown::kResearchLevel, level, kPercentFormat);
  }
  {
    Cobjects& page = DepartmentPage(built, list, "RES", 1);
    ScreenBuilder& s = LastPage(built);
    // The page's order choice, unseen: each refresh of the page chooses technologies again (display
    // and action 2070), so "Research it" queues the row picked as a technology whatever the player
    // did before. Designs are developed on the next page.
    Cobbox& kind = s.Group(page, "Kind", At(0, 0, kPageWidth, 26), act::kOrderPage, act::kOrderPage);
    kind.state |= object_state::kHidden;
    s.RadioEntry(kind, "Technologies", At(0, 0, kPageWidth, 26), "Technologies", kTechnologyPage, 0);
    Caption(s, page, "Caption", 6, "Technologies research can start on");
    // The technologies not yet known whose prerequisites are: what research can start on.
    SlotList(s, page, "Techs", At(0, 34, kPageWidth, 490), shown::kResearchableTechs, act::kSlotTakesRow,
             slot::kTechnology)
        .SetUserText(kTechnologyRow);
    SlotButton(s, page, "Research", At(0, kButtonRow, kPageWidth, kButtonHeight), "Research it", act::kResearchPick, 0,
               slot::kTechnology, "Research the technology picked, and what it needs first");
  }
  {
    Cobjects& page = DepartmentPage(built, list, "RES", 2);
    ScreenBuilder& s = LastPage(built);
    Cobbox& branch = s.Group(page, "Branch", At(0, 0, kPageWidth, 26), 0, act::kBranch);
    branch.flags |= kGroupReportsEntry;
    constexpr int32_t kBranchWidth = kPageWidth / kBranchCount;
    for (int32_t b = 0; b < kBranchCount; ++b)
      s.RadioEntry(branch, kBranches[b], At(b * kBranchWidth, 0, kBranchWidth - 2, 26), kBranches[b], b + 1, 0);
    // Each list of types has a twin in its place for the strategic branch (the one shown is the
    // branch's), picked into the same slot, so the buttons below act on either.
    Caption(s, page, "BuildCap", 32, "Designs that can be built");
    for (const auto& [name, display] : {std::pair{"Buildable", shown::kBuildableTypes},
                                        std::pair{"BuildableByPlatform", shown::kBuildablePlatformTypes}})
      SlotList(s, page, name, At(0, 54, kPageWidth, 140), display, act::kSlotTakesRow, slot::kBuildable)
          .SetUserText(kUnitTypeRow);
    SlotButton(s, page, "Build", At(0, 200, kPageWidth, kButtonHeight), "Build one", act::kBuildUnits, 1,
               slot::kBuildable, "Buy one unit of the design picked");
    Caption(s, page, "Caption", 240, "Designs to develop");
    for (const auto& [name, display] :
         {std::pair{"Designs", shown::kDesignList}, std::pair{"DesignsByPlatform", shown::kPlatformDesignList}})
      SlotList(s, page, name, At(0, 262, kPageWidth, 90), display, act::kSlotTakesRow, slot::kDesign)
          .SetUserText(kUnitTypeRow);
    SlotButton(s, page, "Develop", At(0, 358, kPageWidth, kButtonHeight), "Develop", act::kDevelopDesign, 0,
               slot::kDesign, "Develop the design picked");
    Caption(s, page, "PlaceCap", 400, "Place a unit on the map");
    SlotList(s, page, "Place", At(0, 422, kPageWidth, 150), shown::kPlacementList, shown::kPlacementList,
             slot::kPlacement);
  }
}

void StateScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  DepartmentScreen(built, list, "STA", kState, "State", {"Nations", "Figures", "Standing"});
  Cobjects& page = DepartmentPage(built, list, "STA", 0);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "The nations of the world");
  SlotList(s, page, "Nations", At(0, kListTop, kPageWidth, 460), shown::kStateList, shown::kStateList, slot::kNation);
  Cobstring& picked = s.Text(page, "Picked", At(0, 492, kPageWidth, 20), style::kText, "", kJustCentre);
  picked.data = shown::kRegionName;
  picked.udefxc[binding::kRegionByte] = kFocusRegionCode;
  s.Button(page, "Talks", At(0, kButtonRow, kHalf - 4, kButtonHeight), "Diplomacy", act::kDiplomacy, 0,
           "Draft an offer to the nation picked");
  s.Button(page, "War", At(kHalf + 4, kButtonRow, kHalf - 4, kButtonHeight), "Declare war", act::kDeclareWar, 0,
           "Declare war on the nation picked")
      .udefxc[binding::kRegionByte] = kFocusRegionCode;
}

void OperationsScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  DepartmentScreen(built, list, "OPS", kOperations, "Operations", {"Operations"});
  Cobjects& page = DepartmentPage(built, list, "OPS", 0);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Hotspots and units on operations");
  SlotList(s, page, "Operations", At(0, kListTop, kPageWidth, 500), shown::kOperationsList, shown::kOperationsList,
           slot::kOperation);
  SlotButton(s, page, "Centre", At(0, kButtonRow, kPageWidth, kButtonHeight), "Centre on it", act::kCentreOnSlotHex, 0,
             slot::kOperation, "Centre the map on the operation picked");
}

void DefenceScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  DepartmentScreen(built, list, "DEF", kDefence, "Defence", {"Defences", "Readiness", "Bases", "Aboard"});
  {
    Cobjects& page = DepartmentPage(built, list, "DEF", 0);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Defences placed on the map");
    SlotList(s, page, "Defences", At(0, kListTop, kPageWidth, 540), shown::kDefenceList, shown::kDefenceList,
             slot::kDefence)
        .SetUserText(kDefenceUnitRow);
  }
  {
    Cobjects& page = DepartmentPage(built, list, "DEF", 1);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Readiness");
    Cobbox& readiness =
        s.Group(page, "Readiness", At(0, 24, kPageWidth, 30), shown::kDefenceReadiness, act::kDefenceReadiness);
    constexpr int32_t kLevels = 5, kLevelWidth = kPageWidth / kLevels;
    for (int32_t level = 0; level < kLevels; ++level) {
      const std::string text = std::to_string(level + 1);
      s.RadioEntry(readiness, ("Level" + text).c_str(), At(level * kLevelWidth, 0, kLevelWidth - 2, 30), text.c_str(),
                   level + 1, 0);
    }
    Caption(s, page, "SpendingCap", 80, "Military spending");
    SliderRow(s, page, "Salaries", 104, "Salaries", act::kSalaries, shown::kSalariesBar, shown::kSalariesSpent, 0);
    SliderRow(s, page, "Upkeep", 132, "Upkeep", act::kMaintenance, shown::kMaintenanceBar, shown::kMaintenanceSpent, 0);
    // The forces in service by branch: units, and the structures that serve them (the navy's row
    // counts the strategic branch too); the last row adds up the region's counts by branch.
    Caption(s, page, "ForcesCap", 180, "Forces in service");
    constexpr int32_t kLabel = 150, kCount = (kPageWidth - kLabel) / 2, kRow = 20, kTop = 204;
    s.Text(page, "UnitsHead", At(kLabel, kTop, kCount, kRow), style::kSmallText, "Units", kJustRight);
    s.Text(page, "StructuresHead", At(kLabel + kCount, kTop, kCount, kRow), style::kSmallText, "Structures",
           kJustRight);
    const char* const branches[] = {"Army", "Air force", "Navy and strategic", "All, by branch"};
    for (int32_t branch = 0; branch < 4; ++branch) {
      const int32_t y = kTop + (branch + 1) * kRow;
      const std::string base = "Branch" + std::to_string(branch);
      s.Text(page, (base + "L").c_str(), At(0, y, kLabel, kRow), style::kText, branches[branch]);
      Cobstring& units = s.Text(page, (base + "U").c_str(), At(kLabel, y, kCount, kRow), style::kText, "", kJustRight);
      units.data = display::kUnitsByBranch;
      units.udef = branch;
      Cobstring& structures =
          s.Text(page, (base + "S").c_str(), At(kLabel + kCount, y, kCount, kRow), style::kText, "", kJustRight);
      structures.data = display::kStructuresByBranch;
      structures.udef = branch;
    }
  }
  {
    // The bases and the sites that serve the branch the defence panel views, each list alone; a
    // row picked acts as one of the defences list.
    Cobjects& page = DepartmentPage(built, list, "DEF", 2);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Bases of the branch");
    SlotList(s, page, "Bases", At(0, kListTop, kPageWidth, 250), shown::kDefenceBases, shown::kDefenceList,
             slot::kDefenceBase)
        .SetUserText(kDefenceUnitRow);
    Caption(s, page, "SitesCap", 284, "Sites that serve the branch");
    SlotList(s, page, "Sites", At(0, 306, kPageWidth, 250), shown::kDefenceSites, shown::kDefenceList,
             slot::kDefenceSite)
        .SetUserText(kDefenceUnitRow);
  }
  {
    // The units aboard carriers, air bases and transports, under a header per platform their types
    // serve (a header opens its platform): those of the types made to be carried, and, while the
    // strategic branch is viewed, every unit aboard on the first four platforms. A row picked goes
    // to the page's slot.
    Cobjects& page = DepartmentPage(built, list, "DEF", 3);
    ScreenBuilder& s = LastPage(built);
    Caption(s, page, "Caption", 0, "Carried units by platform");
    Coblistbox& flagged = SlotList(s, page, "Aboard", At(0, kListTop, kPageWidth, 250), shown::kFlaggedCargo,
                                   shown::kFlaggedCargo, slot::kAboard);
    flagged.SetUserText(kDefenceUnitRow);
    flagged.headerHap = kPlatformHeader;
    Caption(s, page, "StrategicCap", 284, "All units aboard (strategic branch)");
    Coblistbox& platforms = SlotList(s, page, "AboardByPlatform", At(0, 306, kPageWidth, 250), shown::kPlatformCargo,
                                     act::kSlotTakesRow, slot::kAboard);
    platforms.SetUserText(kDefenceUnitRow);
    platforms.headerHap = kPlatformHeader;
  }
}

}  // namespace

void DepartmentScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  LandScreens(list, built);
  ResearchScreens(list, built);
  StateScreens(list, built);
  OperationsScreens(list, built);
  DefenceScreens(list, built);
  TreasuryScreens(list, built);
  GameFilePopup(list, built);
  DepartmentRowScreens(list, built);
  DepartmentFigurePages(list, built);
}
