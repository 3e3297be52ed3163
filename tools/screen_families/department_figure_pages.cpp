// The department pages of figures: the state's statistics of the player's nation ("STA2_1": ratings,
// population, money and government with markers of the day's change) and the treasury's market page
// ("TRE2_4": the stock, yearly flows and market terms of the product picked on the trade page), and
// the state's standing page ("STA2_2": the nation on the overview's measures, the nations by level).
#include "screen_families/department_figure_pages.h"

#include <string>

#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;
using namespace department_parts;

namespace {

constexpr int32_t kLabelWidth = 150, kValueWidth = 150, kMarkerSize = 14, kRowHeight = 21, kFirstRow = 24;
constexpr int32_t kOneDecimal = 10, kPercent = 12, kTwoDecimals = 14, kMoneyMillions = 21;

// The value code that binds the binding slot's value: the product picked on the trade page.
constexpr uint8_t kSlotValueCode = 1;

struct Figure {
  const char* label;
  int32_t display;
  int32_t format = 0;
  int32_t marker = 0;  // the trend marker's display id, 0 for none
};

// Label, value and, for a figure with one, the marker lit when the figure fell since the day before.
Cobstring& FigureRow(ScreenBuilder& s, Cobjects& page, int32_t row, const Figure& figure) {
  const int32_t y = kFirstRow + row * kRowHeight;
  const std::string base = "Fig" + std::to_string(figure.display);
  s.Text(page, (base + "L").c_str(), At(0, y, kLabelWidth, kRowHeight), style::kText, figure.label);
  Cobstring& value =
      s.Text(page, (base + "V").c_str(), At(kLabelWidth, y, kValueWidth, kRowHeight), style::kText, "", kJustRight);
  value.data = figure.display;
  value.dataFormat = figure.format;
  if (figure.marker != 0) {
    Cobddbitmap& marker =
        s.Picture(page, (base + "T").c_str(), At(kLabelWidth + kValueWidth + 8, y + 3, kMarkerSize, kMarkerSize),
                  bitmap::kArrowDown, style::kPicture, built_flags::kInert);
    marker.data = figure.marker;
    marker.toolTips[0] = "Changed since yesterday; lit when it fell";
  }
  return value;
}

void StateFiguresPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "STA", 1);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Our nation's figures");
  const Figure figures[] = {
      {"Government", 255},
      {"Leaning", 229},
      {"Leader", 231},
      {"Stance", 230},
      {"At war", 191},
      {"Civilian approval", 233, kPercent, 295},
      {"Military approval", 235, kPercent, 296},
      {"Treasury", 280, kMoneyMillions, 292},
      {"GDP per head", 259, kTwoDecimals, 293},
      {"Population", 257, kOneDecimal, 294},
      {"Debt", 263, kMoneyMillions, 300},
      {"Territory", 244, 0, 297},
      {"Unemployment", 276, kPercent},
      {"Inflation", 278, kPercent},
      {"Literacy", 241, kPercent},
      {"Army", 242, kOneDecimal},
      {"Tourism rating", 243, kPercent},
      {"Credit rating", 287, kPercent},
      {"Rates, on average", 286, kPercent},
      {"Budget income", 328, kMoneyMillions},
      {"Budget expenses", 326, kMoneyMillions},
  };
  int32_t row = 0;
  for (const Figure& figure : figures) FigureRow(s, page, row++, figure);
}

void TreasuryMarketPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "TRE", 4);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "The product picked on the trade page");
  const Figure figures[] = {
      {"Product", 373},
      {"Stock", 351, kOneDecimal},
      {"Days it lasts", 334, kOneDecimal},
      {"Days until gone", 335, kOneDecimal},
      {"Can make", 343, kOneDecimal},
      {"Makes", 345, kOneDecimal},
      {"Demand", 347, kOneDecimal},
      {"Uses", 349, kOneDecimal},
      {"Our price", 354, kTwoDecimals},
      {"World price", 357, kTwoDecimals},
      {"Imports", 340},
      {"Exports", 346},
      {"Traded today", 330, kOneDecimal},
      {"Trade value", 396, kTwoDecimals},
      {"Share sold", 366, kPercent},
      {"On offer", 387, kOneDecimal},
  };
  int32_t row = 0;
  for (const Figure& figure : figures) {
    Cobstring& value = FigureRow(s, page, row++, figure);
    value.udefxc[binding::kValueByte] = kSlotValueCode;
    value.udefxc[binding::kSlotByte] = slot::kProduct;
  }
  // The output against the capacity, and the consumption against the demand.
  const int32_t y = kFirstRow + row * kRowHeight + 8;
  const Figure bars[] = {{"Output", 344}, {"Consumption", 348}};
  int32_t k = 0;
  for (const Figure& bar : bars) {
    const std::string base = std::string("Bar") + std::to_string(bar.display);
    s.Text(page, (base + "L").c_str(), At(0, y + k * kRowHeight, kLabelWidth, kRowHeight), style::kText, bar.label);
    Cobslidebar& slide = s.SlideBar(
        page, base.c_str(), At(kLabelWidth, y + k * kRowHeight + 4, kValueWidth, kRowHeight - 8), 0, bar.display);
    slide.flags |= 0x800;  // shows, never set by the player
    slide.udefxc[binding::kValueByte] = kSlotValueCode;
    slide.udefxc[binding::kSlotByte] = slot::kProduct;
    ++k;
  }
}

// The nation's standing: the overview's word for each of its four measures, and how the nations of
// the world spread over the levels (the share at each level or above).
void StateStandingPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "STA", 2);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Where our nation stands");
  const char* const measures[] = {"Technology", "Efficiency", "Military strength", "Debt burden"};
  int32_t row = 0;
  for (const char* measure : measures) {
    const int32_t y = kFirstRow + row * kRowHeight;
    const std::string base = "Measure" + std::to_string(row);
    s.Text(page, (base + "L").c_str(), At(0, y, kLabelWidth, kRowHeight), style::kText, measure);
    Cobstring& value =
        s.Text(page, (base + "V").c_str(), At(kLabelWidth, y, kValueWidth, kRowHeight), style::kText, "", kJustRight);
    value.data = display::kStatusBand;
    value.udef = row++;  // the measure
  }
  const int32_t top = kFirstRow + row * kRowHeight + 16;
  Caption(s, page, "LevelsCaption", top, "Nations at each level or above");
  const char* const levels[] = {"Lowest", "Low", "Middle", "High", "Highest"};
  for (int32_t level = 0; level < style::kLevelBars; ++level) {
    const int32_t y = top + 24 + level * kRowHeight;
    const std::string base = "Level" + std::to_string(level);
    s.Text(page, (base + "L").c_str(), At(0, y, kLabelWidth, kRowHeight), style::kText, levels[level]);
    Cobslidebar& bar =
        s.SlideBar(page, base.c_str(), At(kLabelWidth, y + 4, kValueWidth, kRowHeight - 8), 0, display::kLevelHistogram);
    bar.flags |= 0x800;  // shows, never set by the player
    bar.style = style::kFirstLevelBar + level;
    bar.udef = level;
  }
}

}  // namespace

void DepartmentFigurePages(ScreenList& list, std::deque<ScreenBuilder>& built) {
  StateFiguresPage(list, built);
  TreasuryMarketPage(list, built);
  StateStandingPage(list, built);
}
