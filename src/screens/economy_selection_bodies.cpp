#include "screens/economy_selection_bodies.h"

#include <algorithm>

#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/working_copy_read.h"
#include "screens/selection_change.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/region_state.h"
#include "world/world.h"

namespace {

namespace code = command_code;
using namespace changed_value;

// The product words these bodies step from.
constexpr int kShareWord = 0;
constexpr int kReserveWord = 3;
constexpr int kStockWord = 5;
constexpr int kPriceWord = 9;
constexpr float kShareStep = 0.01f;
constexpr float kLeastShare = 0.01f;
constexpr float kPriceStepDown = 0.99f;
constexpr float kPriceStepUp = 1.01f;
constexpr int kSpendingLines = 8;


bool ProductRow(int32_t product) { return product >= 0 && product < kProductCount; }

// What the region has now for a product word: its working copy, the changes this machine posted
// included, read under the copy's lock.
float CurrentProductWord(const CRegion& region, int32_t product, int word) {
  return ReadWorkingCopy(region, [&](const RegionState& s) { return s.productBlocks[product].word[word]; });
}

// 385: the stock target moves by the difference to what the region keeps now.
void StockTarget(ActionContext& c) {
  const CRegion* region = c.world.localRegion;
  if (region == nullptr || !ProductRow(c.boundNumber)) return;
  const float current = CurrentProductWord(*region, c.boundNumber, kStockWord);
  PostLocalCommand(c.world, code::kSetProductWord5,
                   {.a1 = c.boundNumber, .a2 = FloatArgument(ScaledValue(c) - current)});
}

// 391: the asking price one percent down ("obUdef" 0) or up, between nothing and the product's
// price ceiling.
void PriceStep(ActionContext& c) {
  if (c.boundRegion == nullptr || !ProductRow(c.boundNumber)) return;
  const float current = CurrentProductWord(*c.boundRegion, c.boundNumber, kPriceWord);
  const float stepped = current * (c.object.udef == 0 ? kPriceStepDown : kPriceStepUp);
  const float ceiling = std::max(0.0f, c.world.GetProductPriceFactor(c.boundNumber));
  PostLocalCommand(c.world, code::kSetProductWord9,
                   {.a1 = c.boundNumber, .a2 = FloatArgument(std::clamp(stepped, 0.0f, ceiling))});
}

// 2409: the share one step down or up, never below the least share nor above the shortfall ratio.
void ShareStep(ActionContext& c) {
  const CRegion* region = c.world.localRegion;
  if (region == nullptr || !ProductRow(c.boundNumber)) return;
  const float current = CurrentProductWord(*region, c.boundNumber, kShareWord);
  const float stepped = current + (c.object.udef == 0 ? -kShareStep : kShareStep);
  const float ceiling = std::max(kLeastShare, region->GetProductShortfallRatio(c.world, c.boundNumber));
  PostLocalCommand(c.world, code::kSetProductWord0,
                   {.a1 = c.boundNumber, .a2 = FloatArgument(std::clamp(stepped, kLeastShare, ceiling))});
}

// 652: the reserve share one step down or up, within 0..1.
void ReserveStep(ActionContext& c) {
  const CRegion* region = c.world.localRegion;
  if (region == nullptr || !ProductRow(c.boundNumber)) return;
  const float current = CurrentProductWord(*region, c.boundNumber, kReserveWord);
  const float stepped = current + (c.object.udef == 0 ? -kShareStep : kShareStep);
  PostLocalCommand(c.world, code::kSetProductWord3,
                   {.a1 = c.boundNumber, .a2 = FloatArgument(std::clamp(stepped, 0.0f, 1.0f))});
}

// The military, spending and relation-cost bars set their level as the slide bar stands. The region
// keeps these levels as fractions (a tax rate runs from 0 to 0.65), so a rounded whole number would
// leave each bar two or three positions, and its bits, read as a float, a tiny fraction.
template <uint32_t Code>
void MilitaryLevel(ActionContext& c) {
  PostLocalCommand(c.world, Code, {.a1 = FloatArgument(ScaledValue(c))});
}

// The budget lines' totals follow the lines at once on this machine's copy.
void RecomputeTotals(ActionContext& c) {
  if (c.world.localRegion != nullptr) c.world.localRegion->ComputeEconomyTotals(c.world, false);
}

// 918, 926: one spending line (the bound number) takes the level.
template <uint32_t Code>
void SpendingLine(ActionContext& c) {
  if (c.boundNumber < 0 || c.boundNumber >= kSpendingLines) return;
  PostLocalCommand(c.world, Code, {.a1 = c.boundNumber, .a2 = FloatArgument(ScaledValue(c))});
  RecomputeTotals(c);
}

// 904, 912: every line moves toward the mean the bar sets.
void AllSocialLines(ActionContext& c) {
  if (c.world.localRegion == nullptr) return;
  c.world.localRegion->IssueSocialSpendingCommands(c.world, ScaledValue(c));
  RecomputeTotals(c);
}

void AllBudgetLines(ActionContext& c) {
  if (c.world.localRegion == nullptr) return;
  c.world.localRegion->IssueBudgetRateCommands(c.world, ScaledValue(c));
  RecomputeTotals(c);
}

void RelationCostLevel(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetRelationCostLevel, {.a1 = c.object.udef, .a2 = FloatArgument(ScaledValue(c))});
}

// 901: what the social line picked costs a day.
void SocialCostPreview(ActionContext& c) {
  const int32_t line = Value(c);
  const CRegion* region = c.world.localRegion;
  c.ui.costPreview =
      region != nullptr && line >= 0 && line < kSpendingLines ? region->GetSocialSpendingCost(line, false) : 0.0f;
}

constexpr BodyEntry kEconomySelectionBodies[] = {
    {385, StockTarget},
    {391, PriceStep},
    {2409, ShareStep},
    {652, ReserveStep},
    {893, MilitaryLevel<code::kSetMilSpendSalary>},
    {900, MilitaryLevel<code::kSetMilSpendMaint>},
    {918, SpendingLine<code::kSetSocialSpending>},
    {926, SpendingLine<code::kSetBudgetRate>},
    {904, AllSocialLines},
    {912, AllBudgetLines},
    {2355, RelationCostLevel},
    {901, SocialCostPreview},
};

}  // namespace

std::span<const BodyEntry> EconomySelectionBodies() { return kEconomySelectionBodies; }
