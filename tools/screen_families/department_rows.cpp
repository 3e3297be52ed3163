// The screens the department lists build their rows from: a row shows the thing its value stands
// for (a hex, a unit, a research item, a product, a region, a unit type), a group's header row its
// caption; and the cabinet screen "CAB3" with its post rows. A row's value is its screen's open
// parameter, which the row's objects bind to.
#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

// A row fits a department list less its scroll bar.
constexpr int32_t kRowWidth = department_parts::kPageWidth - 16, kRowHeight = 20, kHeaderHeight = 22;

// Display ids the rows show.
namespace shown {
inline constexpr int32_t kItemName = 214, kTechName = 416, kProductName = 372, kHexPlaceOrPosition = 709,
                         kCabinetList = 580;
}  // namespace shown

// A product chip's and a mark's side.
constexpr int32_t kChipSide = 16;
// The display format of a day number shown as a short date.
constexpr int32_t kShortDateFormat = 32;

// The hex byte that takes the bound unit's hex.
constexpr uint8_t kUnitHex = 3;
constexpr int kHexByte = 2;
// 580 as an action: the post of the row flips in the open page's cabinet word.
constexpr int32_t kCabinetPostFlip = 580;

ScreenBuilder& RowScreen(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name,
                         int32_t width = kRowWidth) {
  return built.emplace_back(list, name, At(0, 0, width, kRowHeight), style::kNone, built_flags::kInert);
}

// A header row: the group's caption on a strip. A list may write the group's name over the caption
// (the land list names the centres a group stands beside), so the caption has room for a name, not
// only for its own word.
void HeaderRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name, const char* caption) {
  ScreenBuilder& s =
      built.emplace_back(list, name, At(0, 0, kRowWidth, kHeaderHeight), style::kTitleBar, built_flags::kInert);
  s.Text(s.root(), "Caption", At(8, 3, kRowWidth - 16, 16), style::kText, caption).text.length =
      ScreenBuilder::kFilledTextCapacity;
}

// A text of the row bound to the row's value by `byte` (region, value or hex byte) and `code`.
Cobstring& BoundText(ScreenBuilder& s, const char* name, Cell rect, int32_t display, int byte, uint8_t code,
                     int32_t just = 0) {
  Cobstring& text = s.Text(s.root(), name, rect, style::kText, "", just);
  text.data = display;
  text.udefxc[byte] = code;
  return text;
}

// A row naming the hex its value holds.
void HexRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name) {
  ScreenBuilder& s = RowScreen(built, list, name);
  BoundText(s, "Place", At(8, 2, kRowWidth - 16, 16), shown::kHexPlaceOrPosition, kHexByte, binding::kOpenParam);
}

// A row naming the unit its value holds, with its condition (its third quality factor) on a thin bar
// under the name; beside it the day of its last order, its hex, and the chip of the product its type
// makes most of (none for a unit that makes nothing).
void UnitRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name, int32_t width = kRowWidth) {
  ScreenBuilder& s = RowScreen(built, list, name, width);
  const int32_t nameWidth = width * 2 / 5, dayWidth = width / 5, chip = kChipSide + 4;
  BoundText(s, "Unit", At(8, 1, nameWidth - 8, 15), display::kUnitLabel, binding::kValueByte, binding::kOpenParamUnit);
  Cobslidebar& condition = s.SlideBar(s.root(), "Condition", At(8, 16, nameWidth - 16, 3), 0, display::kUnitQualityBar);
  condition.flags |= slide_bar_flags::kReadOnly;
  condition.udefxc[binding::kValueByte] = binding::kOpenParamUnit;
  condition.toolTips[0] = "The unit's condition";
  Cobstring& day = BoundText(s, "OrderDay", At(nameWidth, 2, dayWidth, 16), display::kLastOrderDay,
                             binding::kValueByte, binding::kOpenParamUnit);
  day.dataFormat = kShortDateFormat;
  day.SetToolTip("The day of its last order", 0);
  const int32_t placeLeft = nameWidth + dayWidth;
  Cobstring& place = BoundText(s, "Place", At(placeLeft, 2, width - placeLeft - 8 - chip, 16),
                               shown::kHexPlaceOrPosition, binding::kValueByte, binding::kOpenParamUnit, kJustRight);
  place.udefxc[kHexByte] = kUnitHex;
  Cobddbitmap& product =
      s.Picture(s.root(), "Product", At(width - 4 - kChipSide, 2, kChipSide, kChipSide), bitmap::kProductChips);
  product.data = display::kMainProduct;
  product.udefxc[binding::kValueByte] = binding::kOpenParamUnit;
}

// A row of the land list: the place its value holds, a mark while a structure stands at the hex's
// centre, and that structure's quality.
void LandRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name) {
  ScreenBuilder& s = RowScreen(built, list, name);
  constexpr int32_t kQualityWidth = 64, kMarkLeft = kRowWidth - 8 - kQualityWidth - kChipSide - 4;
  BoundText(s, "Place", At(8, 2, kMarkLeft - 12, 16), shown::kHexPlaceOrPosition, kHexByte, binding::kOpenParam);
  Cobddbitmap& mark = s.Picture(s.root(), "Built", At(kMarkLeft, 2, kChipSide, kChipSide), bitmap::kCrown);
  mark.data = display::kOccupiedHex;
  mark.udefxc[kHexByte] = binding::kOpenParam;
  mark.SetToolTip("A structure stands here", 0);
  Cobstring& quality = BoundText(s, "Quality", At(kRowWidth - 8 - kQualityWidth, 2, kQualityWidth, 16),
                                 display::kCentreStructureQuality, kHexByte, binding::kOpenParam, kJustRight);
  quality.dataFormat = department_parts::kPercentFormat;
  quality.SetToolTip("The quality of the structure at its centre", 0);
}

// A row naming the region its value holds.
void RegionRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name) {
  ScreenBuilder& s = RowScreen(built, list, name);
  BoundText(s, "Region", At(8, 2, kRowWidth - 16, 16), display::kRegionName, binding::kRegionByte, binding::kOpenParam);
}

// A row with fixed words.
void CaptionRow(std::deque<ScreenBuilder>& built, ScreenList& list, const char* name, const char* caption) {
  ScreenBuilder& s = RowScreen(built, list, name);
  s.Text(s.root(), "Caption", At(8, 2, kRowWidth - 16, 16), style::kText, caption);
}

void LandRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  HeaderRow(built, list, "LAN1_LB0", "Places");
  for (const char* name : {"LAN1_LB1", "LAN1_LB2", "LAN1_LB3", "LAN1_LB4"}) LandRow(built, list, name);
}

// The defence department's units placed on the map, and its unit types by the type number each row
// holds; the types that serve several platforms are listed under a header per platform.
void DefenceRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  UnitRow(built, list, "DEF1_LB1");
  ScreenBuilder& s = RowScreen(built, list, "DEF2_5_LB0");
  BoundText(s, "Type", At(8, 2, kRowWidth - 16, 16), display::kUnitTypeName, binding::kValueByte, binding::kOpenParam);
  HeaderRow(built, list, "DEF2_5_LB1", "Platform");
}

void OperationsRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  HeaderRow(built, list, "OPS1_LB1", "Operations");
  HexRow(built, list, "OPS1_LB2");  // a hotspot
  HexRow(built, list, "OPS1_LB3");
  UnitRow(built, list, "OPS1_LB4");  // a unit on operations
  CaptionRow(built, list, "OPS1_LB5", "Programme");
}

void ResearchRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  HeaderRow(built, list, "RES1_LB0", "Research under way");
  ScreenBuilder& s = RowScreen(built, list, "RES1_LB1");
  BoundText(s, "Item", At(8, 2, kRowWidth - 16, 16), shown::kItemName, binding::kValueByte, binding::kOpenParam);
}

// A technology, by the number the row holds.
void TechnologyRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = RowScreen(built, list, "RES2_1_LB");
  BoundText(s, "Tech", At(8, 2, kRowWidth - 16, 16), shown::kTechName, binding::kValueByte, binding::kOpenParam);
}

void ProductionRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = RowScreen(built, list, "PRO1_LB1");
  BoundText(s, "Product", At(8, 2, kRowWidth - 16, 16), shown::kProductName, binding::kValueByte, binding::kOpenParam);
  CaptionRow(built, list, "PRO2_LBM", "Used by the military");
  CaptionRow(built, list, "PRO2_LBC", "Used by industry");
  CaptionRow(built, list, "PRO2_LBCIV", "Used by the people");
}

void StateRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  RegionRow(built, list, "STA1_LB_REGIONS");
  HeaderRow(built, list, "STA1_LB_CON", "Continent");
  HeaderRow(built, list, "STA1_LB_BLOCKS", "Blocks");
  for (const char* name : {"POP_SCO_LB1", "POP_SCO_LB2", "POP_SCO_LB3", "POP_SCO_LB4"}) RegionRow(built, list, name);
}

// The rows of the unit panels: a hot-key group, and the units a stack carries.
void UnitRows(ScreenList& list, std::deque<ScreenBuilder>& built) {
  CaptionRow(built, list, "UNI1_LB2", "Hot-key group");
  UnitRow(built, list, "USTAT1B_LB1");
  UnitRow(built, list, "USTAT1B_LB2");
}

// The cabinet: the posts of the open department's page, the filled ones first; a click on a post
// fills or empties it. It opens over the department's page ("GAM_B3") and closes with the page's tabs.
void CabinetScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  using department_parts::kPageHeight;
  using department_parts::kPageWidth;
  CaptionRow(built, list, "CAB3_LB1", "Post");
  CaptionRow(built, list, "CAB3_LBA", "Post");
  ScreenBuilder& s = built.emplace_back(list, "CAB3", At(0, 0, kPageWidth, kPageHeight), style::kWindow);
  s.Text(s.root(), "Title", At(0, 8, kPageWidth, 28), style::kHeading, "Cabinet", kJustCentre);
  s.Text(s.root(), "Caption", At(8, 40, kPageWidth - 16, 18), style::kSmallText, "Posts of the department");
  s.TemplateList(s.root(), "Posts", At(8, 64, kPageWidth - 16, kPageHeight - 72), shown::kCabinetList, kCabinetPostFlip,
                 "CAB3_LB1", nullptr);
}

}  // namespace

void DepartmentRowScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  LandRows(list, built);
  DefenceRows(list, built);
  OperationsRows(list, built);
  ResearchRows(list, built);
  TechnologyRows(list, built);
  ProductionRows(list, built);
  StateRows(list, built);
  UnitRows(list, built);
  CabinetScreens(list, built);
}
