/*
 * Writes the report of a day's end as text, handed piece by piece to a callback. WriteDailyLog
 * chooses between a short and a full form. In the full form WritePlayerBreakdown writes each
 * region's lines and adds its figures to one shared MapTotals, so the regions have to come before
 * WriteMapBreakdown prints the sums. WriteDailyLogToSession supplies the session log as the
 * callback.
 */
#include "sim/daily_state_log.h"

#include <cstdio>
#include <string>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "platform/float_mode.h"
#include "platform/float_text.h"
#include "platform/session_log.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kProducts = 11;
constexpr int kBranches = 4;
// The product whose stock the one-line summary shows, under its name in the product table.
constexpr int kSummaryProduct = 0;
// Scales the daily GDP, construction and upkeep so that they can stand beside the yearly budget
// lines.
constexpr float kDaysPerYear = 365.0f;
constexpr const char* kRule = "-----------------------------------\n";
// The order is that of the indices YearlyCosts fills, so the two change together. kBudgetLines
// follows the number of labels by itself; a label added alone would print a cost nobody has set.
constexpr const char* kBudgetLabels[] = {
    "   Military Salaries       ", "   Military Operations     ", "   Military Intelligence   ",
    "   Military Preparedness   ", "   Research                ", "   Mil Facil Maintenance   ",
    "   Ind Facil Maintenance   ", "   Social Spending         ", "   General Services        ",
};
constexpr int kBudgetLines = static_cast<int>(std::size(kBudgetLabels));

// A float right-aligned in `width` characters with `decimals` decimals (floats never go through
// printf: its conversion follows the thread's rounding mode).
std::string Fixed(double value, int width, int decimals) {
  // A text longer than the width is not cut, so the column shifts but no digit is lost. With width
  // 5 and one decimal, 7.5 gets two leading spaces.
  std::string text = platform::FormatFixed(value, decimals);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

// The result leaves as a string that owns its characters, so nothing refers to the local buffer
// after the call.
std::string Grouped(double value) {
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, false, 0, "", false, "", false, false);
}

// Text beyond the buffer is cut, and the newline at its end goes with it. The arguments pass
// through a C variadic call, so strings must come as c_str(); the temporaries behind them live
// until the caller's whole expression ends.
template <typename... Args>
std::string Line(const char* format, Args... args) {
  char buffer[SessionLogFile::kMaxLogLine];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A zero whole gives 0 instead of a division by zero, as for a region without GDP. A part of 30 in
// 120 gives 25.
double Share(double part, double whole) { return whole != 0.0 ? part / whole * 100.0 : 0.0; }

// Sums over the regions, starting at zero. The gdp member holds yearly figures, as
// WritePlayerBreakdown adds them after scaling.
struct MapTotals {
  double population = 0, treasury = 0, debt = 0, gdp = 0;
  int buildPoints[kBranches] = {};
  double production[kProducts] = {}, demand[kProducts] = {};
};

// The region's yearly costs by budget line: the cost functions' figures, daily upkeep by the year.
void YearlyCosts(const CRegion& region, double (&costs)[kBudgetLines]) {
  costs[0] = region.GetMilitarySalariesCost(true);
  costs[1] = region.GetMilitaryOperationsCost(true);
  costs[2] = region.GetMilitaryIntelligenceCost(true);
  costs[3] = region.deploymentSpending;
  costs[4] = region.GetResearchCost(true);
  // Only this upkeep and the next are scaled; multiplying the other lines as well would inflate
  // their shares 365 times.
  costs[5] = region.facilityUpkeep * kDaysPerYear;
  costs[6] = region.structureUpkeep * kDaysPerYear;
  costs[7] = region.GetSocialSpendingCost(-1, true);
  costs[8] = region.GetIntelligenceFixedCost();
}

void WritePlayerBreakdown(const CRegion& region, MapTotals& map, const std::function<void(std::string_view)>& write) {
  // A region without people divides by 1, so its per-head columns show the whole amounts.
  const double people = region.population > 0.0f ? region.population : 1.0;
  const double yearlyGdp = static_cast<double>(region.gdp) * kDaysPerYear;
  // A daily GDP of 100 with 10 spent on construction gives 36,500 - 3,650 = 32,850, shown as 90.0
  // %.
  const double base = yearlyGdp - static_cast<double>(region.constructionSpending) * kDaysPerYear;
  // The name is padded and cut to 15 bytes, which keeps the columns in line.
  write(Line("Player %d (%-15.15s): GDP/c Initial Value %s;  GDP/c Base (no constr) %s  (%s %%)\n", region.regionNumber,
             region.name.c_str(), Fixed(region.gdpc, 9, 2).c_str(), Fixed(base / people, 9, 2).c_str(),
             Fixed(Share(base, yearlyGdp), 5, 1).c_str()));
  write(Line("   Base Build Points:  Ground %d,  Air %d,  Naval %d.  Research %d\n", region.buildPoints[0],
             region.buildPoints[1], region.buildPoints[2], region.buildPoints[3]));
  double costs[kBudgetLines];
  YearlyCosts(region, costs);
  for (int k = 0; k < kBudgetLines; ++k)
    write(std::string(kBudgetLabels[k]) + Fixed(costs[k] / people, 9, 2) + "  (" +
          Fixed(Share(costs[k], yearlyGdp), 4, 1) + " %)\n");
  for (int p = 0; p < kProducts; ++p) {
    const RegionProductRow& row = region.productRows[p];
    const double production = row.word[product_row::kProduction];
    const double demand = row.word[product_row::kTotalDemand];
    // A production of 2,000 at a price of 3 is worth 6,000, which shows as 6.00 a head among 1,000
    // people.
    const double value = production * row.word[product_row::kPrice];
    write(Line("    Prod %-15.15s   %s  (%s %%)   Total Production %s  Demand %s\n",
               LocalizedEntry(LocalTexts().products, p).c_str(), Fixed(value / people, 9, 2).c_str(),
               Fixed(Share(value, yearlyGdp), 4, 1).c_str(), Fixed(production, 11, 0).c_str(),
               Fixed(demand, 11, 0).c_str()));
    map.production[p] += production;
    map.demand[p] += demand;
  }
  // The sums grow as a by-product of writing, so a region that is not written is missing from the
  // map totals too.
  map.population += region.population;
  map.treasury += region.treasury;
  map.debt += region.nationalDebt;
  map.gdp += yearlyGdp;
  for (int b = 0; b < kBranches; ++b) map.buildPoints[b] += region.buildPoints[b];
}

void WriteMapBreakdown(const MapTotals& map, const std::function<void(std::string_view)>& write) {
  write(kRule);
  write("Entire Map:\n");
  write(Line("   Population : %15.15s\n", Grouped(map.population).c_str()));
  write(Line("   Treasury : %14.15s\n", Grouped(map.treasury).c_str()));
  write(Line("   Debt     : %15.15s\n", Grouped(map.debt).c_str()));
  // Total GDP over total population, so large regions weigh more: 1,000 people at 10 and 3,000 at
  // 20 give 17.5, not 15.
  const double gdpc = map.population > 0 ? map.gdp / map.population : 0.0;
  write(Line("   GDP/c      :   %9.9s\n", Grouped(gdpc).c_str()));
  write(Line("   Base Build Points:  Ground %d,  Air %d,  Naval %d.  Research %d\n", map.buildPoints[0],
             map.buildPoints[1], map.buildPoints[2], map.buildPoints[3]));
  // The last column is production less demand, negative where the map falls short.
  for (int p = 0; p < kProducts; ++p)
    write(Line("    Prod %-16.16s   Map Production %15.15s  Map Demand %15.15s  = %15.15s\n",
               LocalizedEntry(LocalTexts().products, p).c_str(), Grouped(map.production[p]).c_str(),
               Grouped(map.demand[p]).c_str(), Grouped(map.production[p] - map.demand[p]).c_str()));
  write(kRule);
}

}  // namespace

void WriteDailyLog(CWorld& world, bool fullBreakdown, const std::function<void(std::string_view)>& write) {
  const CGameState& state = world.gameState;
  // Batch 0 is reported in full whatever the flag says.
  const bool full = fullBreakdown || state.batchCounter == 0;
  const int last = world.HighestSlot();
  if (full) {
    MapTotals map;
    // Slot 0 is left out here and thus out of the map totals, while the one-line summaries below
    // begin with it.
    for (int slot = 1; slot <= last; ++slot)
      if (const CRegion* region = world.PlayerRegion(slot)) WritePlayerBreakdown(*region, map, write);
    WriteMapBreakdown(map, write);
  }
  write(Line("End of Turn %u\n", state.batchCounter));
  if (full) {
    const std::string summaryProduct = LocalizedEntry(LocalTexts().products, kSummaryProduct);
    for (int slot = 0; slot <= last; ++slot) {
      const CRegion* region = world.PlayerRegion(slot);
      if (region == nullptr) continue;
      // GDP is the daily figure here, not the yearly one of the breakdown.
      write(Line("%-16s  Pop %s/Treas %s/GDP %s/Land %9d/Units %4d/%s %s\n", region->name.c_str(),
                 Fixed(region->population, 12, 0).c_str(), Fixed(region->treasury, 14, 2).c_str(),
                 Fixed(region->gdp, 10, 2).c_str(), region->hexCount, region->CountUnitsInService(false),
                 summaryProduct.c_str(),
                 Fixed(region->productRows[kSummaryProduct].word[product_row::kStock], 12, 2).c_str()));
    }
  }
  // Written in the short form as well; a world without a local region omits the line.
  if (const CRegion* local = world.localRegion)
    write(Line("poparmy %s, popreserve %s, pendingreserve %s, volunteers %s, conscripts %s\n",
               Fixed(local->popTotalArmy, 8, 0).c_str(), Fixed(local->popMinReserve, 8, 0).c_str(),
               Fixed(local->pendingManpower, 8, 0).c_str(), Fixed(local->recruits, 8, 0).c_str(),
               Fixed(local->conscripts, 8, 0).c_str()));
  // The casts give %X and %d exactly the types they read, since a variadic call does not convert
  // to suit the format.
  write(Line("Current Controlfp: %X   Current lfsr: %d\n", static_cast<unsigned>(platform::CurrentFloatMode()),
             static_cast<int>(state.sweepRegister)));
}

// The lines go straight to the file as they are logged; the day's end does not force them onto the
// disk (a flush to the disk each day cost a tenth of the simulation thread at the top speed).
void WriteDailyLogToSession(CWorld& world, bool fullBreakdown) {
  SessionLogFile& log = SessionLog();
  // Tested first, so no text is formatted while the log is off.
  if (!log.Logging()) return;
  // A string_view need not end in a zero, so its length goes along as the precision. Passing the
  // line as an argument, not as the format, keeps its percent signs literal.
  WriteDailyLog(world, fullBreakdown,
                [&](std::string_view line) { log.LogLine("%.*s", static_cast<int>(line.size()), line.data()); });
}
