/*
 * Fills the two product lists. The plain list takes its producer counts from a walk over the
 * units, kept on the controller under a key so that a refill with nothing changed skips the walk.
 * The detail list reads the bound region's product rows instead, gives each product its kinds,
 * lists those that share a bit with the list's mask, and may end with summary rows for the
 * selected product. Both gather rows in a ListFill and finish it last.
 */
#include "screens/production_lists.h"

#include <algorithm>
#include <string>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "regions/news_text.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "world/command_clock.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// Counts the placed producing units per product for the filters into the controller's counts.
void CountProducers(CGameInterface& ui, CWorld& world, int32_t ownerFilter, int32_t secondFilter) {
  const CWorld::UnitReadHold unitReaders(world);
  ui.productionCounts.fill(0);
  ui.productionUnitsTotal = ui.productionUnitsActive = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    // A unit skipped here or by the filters below reaches neither the product counts nor the
    // totals.
    if (!(flags & unit_flags::kStructure) || (flags & unit_flags::kDead) || unit_reads::TypeNumber(unit) == 0 ||
        unit_reads::Position(unit) == 0)
      return true;
    const UnitType* type = unit_reads::Type(unit);
    if (type == nullptr) return true;
    // Scope 0 applies both filters, scope 1 drops the owner filter, and scope 2 or more drops
    // both. A negative filter also lets every unit through.
    if (ui.landListScope < 2 && secondFilter >= 0 && LoadUnitField(unit.rec.byte23) != secondFilter) return true;
    if (ui.landListScope < 1 && ownerFilter >= 0 && unit_reads::Owner(unit) != ownerFilter) return true;
    // A unit with three nonzero entries raises three product counts but the total only once, so
    // the counts can add up to more than the total. A structure without output still counts in the
    // totals.
    if ((type->typeFlags2 & unit_type_flags2::kProducer) && type->production != nullptr) {
      for (int product = 0; product < kProductCount; ++product)
        if ((*type->production)[static_cast<size_t>(product)] != 0.0f)
          ++ui.productionCounts[static_cast<size_t>(product)];
    }
    ++ui.productionUnitsTotal;
    if (!(unit_reads::WorkingOrderWord(unit, order_word::kDeployment) & order_word15::kReserve))
      ++ui.productionUnitsActive;
    return true;
  });
}

}  // namespace

int32_t FillProductionList(CGameInterface& ui, Coblistbox& list, int32_t ownerFilter, int32_t secondFilter,
                           int32_t* totalCount, int32_t* activeCount) {
  CHap* const rows = ui.RowTemplate("PRO1_LB1");
  CWorld& world = ui.TheWorld();
  const CGameInterface::ProductionCountKey key{true,        LoadCurrentTick(world), world.UnitCount(),
                                               ownerFilter, secondFilter,           ui.landListScope};
  // Tick and unit count stand for the state of the units; a change in them, in a filter or in the
  // scope forces a new count.
  if (!(ui.productionCountKey == key)) {
    CountProducers(ui, world, ownerFilter, secondFilter);
    ui.productionCountKey = key;
  }
  // The totals are added to what the caller holds, so it must set them beforehand. Either pointer
  // may be null.
  if (totalCount != nullptr) *totalCount += ui.productionUnitsTotal;
  if (activeCount != nullptr) *activeCount += ui.productionUnitsActive;
  ListFill fill(list, 1);
  for (int32_t product = 0; product < kProductCount; ++product) fill.AddInOrder(0, BindingValue::Number(product), {});
  CHap* const templates[] = {rows};
  const int added = fill.Emit(templates, {});
  fill.Finish(nullptr, false);
  return added;
}

namespace {

// Words of a product row that the detail list reads.
constexpr int kOutputWord = 6;
constexpr int kCivilUseWord = 7;
constexpr int kProductionWord = 16;
constexpr int kFirstSupplyWord = 21;  // 21..31: an entry per product
constexpr int kFirstNeedWord = 33;    // 33..43: an entry per product
constexpr uint32_t kInputShort = 0x1;
// One past the last product number, 10, so a summary row's value never equals a product's.
constexpr int32_t kSummaryValue = 11;
constexpr int32_t kSummaryStyle = 42;

bool MilitaryProduct(int product) { return product == 3 || product == 10; }

std::string Amount(double value) {
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, false, 0, "", false, "", false, false);
}

void AddSummaryRow(Coblistbox& list, CHap* screen, const std::string& text) {
  if (screen != nullptr) {
    list.AddHapRow(0, 0, screen, BindingValue::Number(kSummaryValue), false, true, false);
  } else if (Cobstring* row =
                 list.AddTextRowCopy(text.c_str(), BindingValue::Number(kSummaryValue), 0, 0, false, true)) {
    row->style = kSummaryStyle;
  }
}

}  // namespace

int32_t FillProductionDetailList(CGameInterface& ui, Coblistbox& list, bool grouped, bool textRows, int32_t* totalCount,
                                 int32_t* activeCount) {
  CHap* const military = ui.RowTemplate("PRO2_LBM");
  CHap* const civil = ui.RowTemplate("PRO2_LBC");
  CHap* const civilUse = ui.RowTemplate("PRO2_LBCIV");
  CWorld& world = ui.TheWorld();
  const CRegion* region = world.PlayerRegion(ui.boundRegion);
  ListFill fill(list, 2);
  // Without a region the fill is still finished, with no rows, and the caller's totals stay as
  // they were.
  if (region == nullptr) {
    fill.Finish(nullptr, false);
    return 0;
  }
  // Keeps the index inside the product rows: -1 reads product 0, 40 reads product 10.
  const int selected = std::clamp(ui.selectedProduct, 0, kProductCount - 1);
  const RegionProductRow& chosen = region->productRows[selected];
  const uint32_t mask = list.filterMask;
  const LocalizedTexts& texts = LocalTexts();
  int32_t listed = 0;
  for (int product = 0; product < kProductCount; ++product) {
    const RegionProductRow& row = region->productRows[product];
    const float made = row.word[kProductionWord];
    uint32_t kinds = made != 0.0f ? product_kind::kAny | product_kind::kMade : product_kind::kAny;
    float link = 0.0f;
    // With product 2 selected, product 5 takes its link from word 38 of row 2 (what 2 needs of 5)
    // or from word 35 of row 5 (what 5 needs of 2). If the mask holds both bits, only the first is
    // read.
    if (mask & product_kind::kUsedBySelected) {
      link = chosen.word[kFirstNeedWord + product];
    } else if (mask & product_kind::kUsesSelected) {
      link = row.word[kFirstNeedWord + selected];
    }
    if (link > 0.0f) kinds |= product_kind::kUsedBySelected | product_kind::kUsesSelected;
    // A nonzero supply entry also admits a product while the selected row carries the flag, even
    // with a link of 0.
    if ((mask & product_kind::kUsedBySelected) && chosen.word[kFirstSupplyWord + product] != 0.0f &&
        (chosen.flags & kInputShort))
      kinds |= product_kind::kUsedBySelected;
    if ((kinds & mask) == 0) continue;
    // The key is negated below so that the largest comes first: 20 and 5 become -20 and -5. By
    // product number, 10 therefore leads and 0 comes last.
    const float key = list.sortByValue == 1 ? made : list.sortByValue == 2 ? link : static_cast<float>(product);
    if (ListsGroupRows(list, grouped, 0))
      fill.AddByKey(0, BindingValue::Number(product), -key, LocalizedEntry(texts.products, product));
    // Counts the product even when ListsGroupRows kept its row out; summary rows are not counted.
    ++listed;
    if (totalCount != nullptr) ++*totalCount;
    if (activeCount != nullptr) ++*activeCount;
  }
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerForEmptyGroups = true;
  options.textRows = textRows;
  fill.Emit({}, options);
  if (mask & product_kind::kSummary) {
    // A multiplier of 0 would divide by zero, so 1 replaces it. An output word of 2 shows as 730
    // with a multiplier of 1, and as 2 with 365.
    const double perYear = ui.displayMultiplier != 0.0f ? ui.displayMultiplier : 1.0f;
    const std::string& unit = LocalizedEntry(texts.produnits, selected);
    const double output = chosen.word[kOutputWord] * 365.0 / perYear;
    if (output > 0.0) {
      const bool isMilitary = MilitaryProduct(selected);
      const int phrase = isMilitary ? product_phrase::kMilitaryOutput : product_phrase::kCivilOutput;
      const std::string text = FillNewsTemplate(LocalizedEntry(texts.localphrases, phrase),
                                                {Amount(output), unit, {}, {}}, kNumberTextChars * 2);
      // If either of the two output screens is missing, both kinds of product fall back to the
      // text row.
      AddSummaryRow(list, military != nullptr && civil != nullptr ? (isMilitary ? military : civil) : nullptr, text);
    }
    const double use = chosen.word[kCivilUseWord] / perYear;
    if (use > 0.0) {
      const std::string text = FillNewsTemplate(LocalizedEntry(texts.localphrases, product_phrase::kCivilUse),
                                                {Amount(use), unit, {}, {}}, kNumberTextChars * 2);
      AddSummaryRow(list, civilUse, text);
    }
  }
  fill.Finish(nullptr, false);
  return listed;
}
