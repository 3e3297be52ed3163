/*
 * Turns the state of two regions and a drafted offer into rows for the diplomacy screen's lists.
 * Each fill gathers values and texts into a ListFill, then emits the rows and finishes the fill. A
 * candidate fill first settles who gives and who receives, then walks one source of items, such as
 * the treaties, technologies or units, and drops those that do not fit the pair. The survivors are
 * counted per group in counters owned by the interface object, and these must be complete before
 * the rows are emitted, since the group headers take their numbers from them.
 */
#include "screens/offer_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "gui/ob_list_box.h"
#include "platform/float_mode.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/offer_drafting.h"
#include "screens/offer_territory.h"
#include "screens/unit_labels.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr char kNotAvailable[] = "Not available";
constexpr char kEndPrefix[] = "End:";
constexpr char kArrearsSeparator[] = " / ";
constexpr char kUnitTypeFormat[] = "Plans of the %s";
// Bit 0 of techFlags. A technology without it is not listed, and it also blocks whatever needs it
// when the receiver lacks it.
constexpr uint32_t kTradeableTech = 0x1;
constexpr int kTechGroups = 7;
constexpr int kClassGroups = 22;
// With five groups, a type of class 5 or higher gets group -1 and is neither counted nor listed.
constexpr int kFourthBranchGroups = 5;
constexpr int kFourthBranch = 3;
// A unit that is dead, placed as a structure or carried is no item of a deal.
constexpr uint32_t kNeverOffered = unit_flags::kDead | unit_flags::kStructure | unit_flags::kCarried;
// The relation classes of a pair, as a treaty's relation byte (column 1 of its row: bit 0 allied, bit
// 1 neither, bit 2 at war), shifted up by one, allows them.
constexpr int kPairAllied = 2, kPairNeutral = 4, kPairAtWar = 8;

std::string Amount(const LoanRecord& r, float value) {
  char buffer[kNumberTextChars + 1];
  const bool goods = (r.flags & loan_flags::kGoods) != 0;
  return FormatNumberText(buffer, value, !goods, 0, "", false, "", false, false);
}
const std::string& ItemName(const LoanRecord& r) {
  const bool goods = (r.flags & loan_flags::kGoods) != 0;
  return goods ? LocalizedEntry(LocalTexts().products, r.productIndex)
               : LocalizedEntry(LocalTexts().tradeitems, kTradeItemMoney);
}
// "[prefix ]Nx item amount", or without the count for a single payment; the arrears, when there
// are any, after " / " (as the loans list shows them).
std::string TradeText(const LoanRecord& r, const std::string& prefix) {
  // With the prefix "End:", 12 payments left and some arrears, the text reads "End: 12x item
  // amount / arrears"; with 0 left, the "12x " drops out.
  std::string text = prefix.empty() ? std::string() : prefix + " ";
  if (r.paymentsLeft != 0) text += std::to_string(r.paymentsLeft) + "x ";
  text += ItemName(r) + " " + Amount(r, r.instalment);
  if (r.arrears != 0.0f) text += kArrearsSeparator + Amount(r, r.arrears);
  return text;
}
std::string EndText(const std::string& name) { return std::string(kEndPrefix) + " " + name; }
int32_t TradeRowKind(const LoanRecord& r) {
  return (r.flags & loan_flags::kGoods) != 0 ? offer_row::kProduct : offer_row::kMoney;
}

// The cast turns a negative slot into a huge index, so the one comparison rejects both ends of the
// range. A slot without a name counts as unused, and callers skip it on null.
const TreatyDefinition* NamedTreaty(const CWorld& world, int slot) {
  if (static_cast<size_t>(slot) >= world.treaties.size()) return nullptr;
  const TreatyDefinition& treaty = world.treaties[static_cast<size_t>(slot)];
  return treaty.name.empty() ? nullptr : &treaty;
}
bool Tradeable(const TechRecord& tech) { return (tech.techFlags & kTradeableTech) != 0; }

// Whether the receiver could take the technology in a deal: each prerequisite it lacks must be
// tradeable too (and come with it), all the way down; a loop in the data ends the walk.
bool ReceiverMayTake(CWorld& world, const CRegion& receiver, int tech, int depth) {
  const TechRecord* record = TechInTable(world, tech);
  // A chain of prerequisites without repeats cannot be longer than the table, so a greater depth
  // means a loop. The answer is then true, because going round again brings up no new obstacle. A
  // number outside the table raises no objection either.
  if (record == nullptr || depth > static_cast<int>(TechTableCount(world))) return true;
  for (const int16_t prerequisite : record->prerequisites) {
    const TechRecord* needed = TechInTable(world, prerequisite);
    if (needed == nullptr || receiver.HasTech(world, prerequisite)) continue;
    // Only the prerequisites are tested for being tradeable, not the technology passed in; callers
    // test that one themselves before they call.
    if (!Tradeable(*needed) || !ReceiverMayTake(world, receiver, prerequisite, depth + 1)) return false;
  }
  return true;
}

// Gives a single bit to be masked against a treaty's shifted relation byte. War is found in either
// region's set and wins over an alliance, which is read from the giver's set alone. A region
// paired with itself gives 0, which matches no treaty.
int PairClass(const CRegion& giver, const CRegion& receiver) {
  if (&giver == &receiver) return 0;
  const RegionState& g = giver.State(false);
  if (g.warSet.Has(receiver.regionNumber) || receiver.State(false).warSet.Has(giver.regionNumber)) return kPairAtWar;
  return g.alliedSet.Has(receiver.regionNumber) ? kPairAllied : kPairNeutral;
}

// The candidates of one fill, gathered into buckets by group and counted per group.
class Candidates {
 public:
  // The counters belong to the interface object's current binding slot, clamped to the valid
  // range. They are cleared here, so numbers from an earlier fill do not add up with the new ones.
  Candidates(CGameInterface& ui, Coblistbox& list, int groups, const CRegion& giver, const CRegion& receiver,
             const DipOfferItems* items)
      : ui_(ui),
        world_(ui.TheWorld()),
        list_(list),
        fill_(list, groups),
        groups_(groups),
        giver_(giver),
        receiver_(receiver),
        items_(items),
        counts_(ui.groupCounts[static_cast<size_t>(
            std::clamp(ui.currentBindingSlot, 0, CGameInterface::kBindingSlots - 1))]) {
    counts_.fill(0);
  }

  void Treaties() {
    const int pair = PairClass(giver_, receiver_);
    for (int slot = 1; slot < kOfferTreatySlots; ++slot) {
      const TreatyDefinition* treaty = NamedTreaty(world_, slot);
      // The shift lines the treaty's bits up with the pair classes: a byte9 of 1 becomes 2 and
      // admits allied pairs, while 6 becomes 12 and admits neutral pairs and those at war.
      if (treaty == nullptr || (pair & (treaty->byte9 << 1)) == 0) continue;
      if (items_ != nullptr && HasTreatyOrAncestor(world_, *items_, slot)) continue;
      const bool shared = giver_.State(false).treatySets[slot].Has(receiver_.regionNumber);
      // The mark travels in the row's value, so whoever picks the row can tell ending a shared
      // treaty from proposing a new one.
      const int32_t value = slot + (shared ? kSharedTreatyMark : 0);
      // The result is ignored because treaties form one group without headers, so there is no
      // closed group whose rows could be left out.
      Count(0);
      // A treaty the two share is offered to be ended, and says so; it sorts by its name all the same.
      const std::string text = shared ? EndText(treaty->name) : treaty->name;
      if (list_.sortByValue == 0)
        fill_.AddByText(0, BindingValue::Number(value), treaty->name, text);
      else
        fill_.AddByKey(0, BindingValue::Number(value), static_cast<float>(-slot), text);
    }
  }

  // Nothing here is compared with the draft: money or a product already in it stays on the list
  // and can be picked for a further item.
  void Trades() {
    Count(0);
    fill_.AddInOrder(0, BindingValue::Number(kTradeItemMoney),
                     LocalizedEntry(LocalTexts().tradeitems, kTradeItemMoney));
    for (int product = 0; product < kDealProducts; ++product) {
      Count(0);
      fill_.AddInOrder(0, BindingValue::Number(product), LocalizedEntry(LocalTexts().products, product));
    }
  }

  void Technologies() {
    for (size_t t = 1; t < TechTableCount(world_); ++t) {
      const TechRecord& tech = world_.techs[t];
      const int number = static_cast<int>(t);
      // Category 0 is dropped before grouping, so the first of the seven groups stays empty.
      if (tech.category == 0 || !Tradeable(tech) || !giver_.HasTech(world_, number) ||
          receiver_.HasTech(world_, number))
        continue;
      // The recursive walk comes after the plain checks, so it runs just for technologies that the
      // giver has and the receiver lacks.
      if (!ReceiverMayTake(world_, receiver_, number, 0)) continue;
      if (items_ != nullptr && std::find(items_->techs.begin(), items_->techs.end(), number) != items_->techs.end())
        continue;
      // A category of 7 or more has no group; Count refuses the -1, and the technology appears in
      // neither the rows nor the counts.
      const int group = tech.category < kTechGroups ? tech.category : -1;
      if (!Count(group)) continue;
      const std::string name = tech.name.empty() ? "--" : tech.name;
      // Sort mode 1 ranks by level, other modes by number. The key goes in negated: level 5 is
      // passed as -5.
      const float number_key = list_.sortByValue == 1 ? tech.levelByte : static_cast<float>(number);
      fill_.AddSorted(group, BindingValue::Number(number), name, -number_key);
    }
  }

  void UnitTypes() {
    for (size_t t = 1; t < UnitTypeTableCount(world_); ++t) {
      const UnitType& type = world_.unitTypes[t];
      const int number = static_cast<int>(t);
      if (type.name.empty() || (type.typeFlags & unit_type_flags::kStructure) != 0) continue;
      if (BranchOfType(type) != ui_.branchFilter) continue;
      // A type is worth offering only if the giver can build it and the receiver cannot yet.
      if (!giver_.IsUnitTypeAvailable(world_, number) || receiver_.IsUnitTypeAvailable(world_, number)) continue;
      if (items_ != nullptr &&
          std::find(items_->unitTypes.begin(), items_->unitTypes.end(), number) != items_->unitTypes.end())
        continue;
      // Plans are held back when the receiver lacks a required technology that could not be traded
      // to it as well.
      if (!TechnologiesReachable(type)) continue;
      const int group = type.classIndex < groups_ ? type.classIndex : -1;
      if (!Count(group)) continue;
      fill_.AddSorted(group, BindingValue::Number(number), type.name, -TypeKey(type, number));
    }
  }

  void Units() {
    // The hold lives until the method returns, so it covers both the collecting walk and the later
    // reads of the collected units.
    const CWorld::UnitReadHold unitReaders(world_);
    std::vector<CUnitList*> units;
    world_.ForEachUnit([&](CUnitList& unit) {
      units.push_back(&unit);
      return true;
    });
    for (CUnitList* unit : units) {
      const UnitType* type = unit_reads::Type(*unit);
      if (type == nullptr || unit_reads::TypeNumber(*unit) == 0 || unit_reads::Owner(*unit) != giver_.regionNumber)
        continue;
      if ((unit_reads::Flags(*unit) & kNeverOffered) != 0 || BranchOfType(*type) != ui_.branchFilter) continue;
      if (items_ != nullptr &&
          std::find(items_->unitIds.begin(), items_->unitIds.end(), unit->rec.id) != items_->unitIds.end())
        continue;
      const int group = type->classIndex < groups_ ? type->classIndex : -1;
      if (Count(group)) GatherUnitRow(world_, list_, fill_, group, unit);
    }
  }

  // The rows: headers of the grouped kinds, then the open group's entries (every entry ungrouped).
  int32_t Emit(bool grouped, bool textRows) {
    ListFill::RowOptions options;
    options.grouped = grouped;
    options.textRows = textRows;
    // The header counts are the first groups_ entries of a 32-entry array, so a kind with more
    // than 32 groups would need a larger one; the largest here is 22.
    options.headerCounts = std::span<const uint32_t>(counts_.data(), static_cast<size_t>(groups_));
    fill_.Emit({}, options);
    return fill_.Finish(nullptr, false);
  }

  // Must be set before a gathering method runs, not just before Emit, because Count uses it to
  // decide which rows are gathered.
  bool grouped = false;

 private:
  // Counts the candidate in its group; true when its row is to be gathered (its group is shown).
  bool Count(int group) {
    // Stops the group -1 of unclassed candidates before it can be used as an index.
    if (group < 0 || group >= groups_) return false;
    // Counting comes before the question of whether the group is shown, so the header of a closed
    // group still gives its full number.
    ++counts_[static_cast<size_t>(group)];
    return ListsGroupRows(list_, grouped, group);
  }

  // Applies the rule of ReceiverMayTake to a unit type: each required technology the receiver
  // lacks must be tradeable, and so must the missing prerequisites beneath it.
  bool TechnologiesReachable(const UnitType& type) {
    for (const uint16_t required : type.requiredTechs) {
      const TechRecord* tech = TechInTable(world_, required);
      if (tech == nullptr || receiver_.HasTech(world_, required)) continue;
      if (!Tradeable(*tech) || !ReceiverMayTake(world_, receiver_, required, 0)) return false;
    }
    return true;
  }

  // Callers negate the result, as they do for technologies, so a new sort mode should return its
  // plain, positive measure.
  float TypeKey(const UnitType& type, int number) const {
    switch (list_.sortByValue) {
      case 0:
        return type.SumAttributes(world_, *world_.localRegion);
      case 2:
        return type.maxLevelByte;
      default:
        return static_cast<float>(number);
    }
  }

  CGameInterface& ui_;
  CWorld& world_;
  Coblistbox& list_;
  ListFill fill_;
  int groups_;
  const CRegion& giver_;
  const CRegion& receiver_;
  // May be null: there is then no draft to compare with, and no candidate is dropped as already
  // included.
  const DipOfferItems* items_;
  std::array<uint32_t, 32>& counts_;
};

}  // namespace

// Agreements are matched in one direction, with A as creditor and B as debtor; swapping the two
// numbers lists what A pays to B instead.
void FillItemCountList(CGameInterface& ui, Coblistbox& list, int regionA, int regionB, bool withTreaties) {
  CWorld& world = ui.TheWorld();
  const CRegion* a = world.PlayerRegion(regionA);
  ListFill fill(list, 1);
  // Without region A there is no treaty set to read, but the agreements below are matched by
  // number and are still listed.
  if (withTreaties && a != nullptr) {
    for (int slot = 1; slot < kOfferTreatySlots; ++slot)
      if (const TreatyDefinition* treaty = NamedTreaty(world, slot);
          treaty != nullptr && a->State(false).treatySets[slot].Has(regionB))
        fill.AddInOrder(0, BindingValue::Number(slot), treaty->name, offer_row::kTreaty);
  }
  world.ForEachLoan([&](CLoans& loan) {
    const LoanRecord& r = loan.rec;
    if (r.status != loan_status::kClosed && r.creditor == regionA && r.debtor == regionB)
      fill.AddInOrder(0, BindingValue::Number(static_cast<int32_t>(r.id)), TradeText(r, ""), TradeRowKind(r));
  });
  ListFill::RowOptions options;
  options.textRows = true;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
}

int32_t FillOfferCandidateList(CGameInterface& ui, Coblistbox& list, int kind, int region, int side,
                               const DipOfferItems* items) {
  CWorld& world = ui.TheWorld();
  const OfferParties parties = PartiesOf(world, region, side);
  const CRegion* giver = world.PlayerRegion(parties.giver);
  const CRegion* receiver = world.PlayerRegion(parties.receiver);
  // No ListFill runs on this path, so the list is cleared by hand; otherwise rows of an earlier
  // refresh would stay.
  if (giver == nullptr || receiver == nullptr) {
    list.Clear(false);
    return 0;
  }
  if (kind == offer_item_kind::kTerritory) {
    // Text rows, no groups: each item the giver holds hexes for that the draft does not hold yet.
    const TerritoryTable table = FillTerritoryTable(world, parties.giver, parties.receiver);
    ListFill fill(list, 1);
    for (int item = 1; item <= kOfferHexKinds; ++item) {
      const size_t hexes = table[static_cast<size_t>(item - 1)].size();
      // Items count from 1 but entries and mask bits from 0: item 3 reads entry 2 and is skipped
      // when the mask has bit 2 (value 4) set.
      if (hexes == 0 || (items != nullptr && (items->hexKindMask & (1u << (item - 1))) != 0)) continue;
      fill.AddInOrder(0, BindingValue::Number(item), TerritoryItemText(world, item, hexes));
    }
    ListFill::RowOptions options;
    options.textRows = true;
    fill.Emit({}, options);
    return fill.Finish(nullptr, false);
  }
  const bool unitKind = kind == offer_item_kind::kUnit || kind == offer_item_kind::kSpecialUnit;
  if (unitKind && side != 0) {
    ListFill fill(list, 1);
    fill.AddInOrder(0, BindingValue::Number(-1), kNotAvailable);
    ListFill::RowOptions options;
    options.textRows = true;
    // The row is a notice with the placeholder value -1, not a candidate, so the flags that would
    // let it be picked are taken off.
    options.clearedRowFlags = kSelectableRowFlags;
    fill.Emit({}, options);
    return fill.Finish(nullptr, false);
  }
  // Treaties and trade items keep the single group, which also turns grouping off below.
  int groups = 1;
  if (kind == offer_item_kind::kTechnology) groups = kTechGroups;
  if (kind == offer_item_kind::kUnitType || unitKind)
    groups = ui.branchFilter == kFourthBranch ? kFourthBranchGroups : kClassGroups;
  Candidates candidates(ui, list, groups, *giver, *receiver, items);
  candidates.grouped = groups > 1;
  switch (kind) {
    case offer_item_kind::kTreaty:
      candidates.Treaties();
      break;
    case offer_item_kind::kTrade:
      candidates.Trades();
      break;
    case offer_item_kind::kTechnology:
      candidates.Technologies();
      break;
    case offer_item_kind::kUnitType:
      candidates.UnitTypes();
      break;
    case offer_item_kind::kUnit:
    // Both unit kinds take the same walk; the interface's branch filter, not the kind, decides
    // which units pass and how many groups there are.
    case offer_item_kind::kSpecialUnit:
      candidates.Units();
      break;
    default:
      break;
  }
  // Treaties and trade items are text rows unless the list has a row template of its own.
  return candidates.Emit(candidates.grouped, list.rowTemplate == nullptr);
}

int32_t FillOfferItemsList(CGameInterface& ui, Coblistbox& list, DipOfferItems& items) {
  CWorld& world = ui.TheWorld();
  // This writes to the draft's items, which is why they are taken by a non-const reference.
  RecountOfferItems(world, items);
  // Row values of different kinds overlap: treaty slot 3, technology 3 and territory item 3 all
  // carry 3. Each row therefore needs its offer_row as second value.
  ListFill fill(list, 1);
  for (int slot = 1; slot < kOfferTreatySlots; ++slot) {
    // Zero means the treaty is not in the draft; bit 7 marks one that the deal would end.
    const uint8_t flag = items.treaties[static_cast<size_t>(slot)];
    const TreatyDefinition* treaty = NamedTreaty(world, slot);
    if (flag == 0 || treaty == nullptr) continue;
    const std::string text = (flag & 0x80) != 0 ? EndText(treaty->name) : treaty->name;
    fill.AddInOrder(0, BindingValue::Number(slot), text, offer_row::kTreaty);
  }
  // The row's value is the position in trades, not an agreement's id, so it no longer fits once an
  // earlier trade is removed.
  for (size_t i = 0; i < items.trades.size(); ++i) {
    const LoanRecord& own = items.trades[i]->rec;
    const CLoans* named = own.id != 0 ? world.FindLoanById(own.id) : nullptr;
    // An item that ends an agreement shows that agreement's current terms; if it is no longer
    // found, the item's own record is shown instead.
    const LoanRecord& shown = named != nullptr ? named->rec : own;
    fill.AddInOrder(0, BindingValue::Number(static_cast<int32_t>(i)), TradeText(shown, own.id != 0 ? kEndPrefix : ""),
                    TradeRowKind(shown));
  }
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
  const CWorld::UnitReadHold unitReaders(world);
  for (size_t i = 0; i < items.unitIds.size(); ++i) {
    CUnitList* unit = world.FindUnitById(items.unitIds[i]);
    const UnitType* type = unit != nullptr ? unit_reads::Type(*unit) : nullptr;
    if (type == nullptr) continue;
    // The quantities may be fewer than the units; a missing one counts as 0, which stands for the
    // whole strength. A unit of strength 7.6 without a quantity shows 8.
    const int32_t quantity = i < items.unitValues.size() ? items.unitValues[i] : 0;
    const int strength = platform::TruncateToInt32(std::round(LoadUnitField(unit->rec.strength)));
    const int shownQuantity = quantity != 0 ? quantity : strength;
    // For 3 out of a strength of 8, the local region's own carried unit reads "3/8 name", while
    // another region's reads "3x name" and leaves its strength out.
    if ((unit_reads::Flags(*unit) & unit_flags::kCarried) != 0) {
      const std::string text = unit_reads::Owner(*unit) == local
                                   ? std::to_string(shownQuantity) + "/" + std::to_string(strength) + " " + type->name
                                   : std::to_string(shownQuantity) + "x " + type->name;
      fill.AddInOrder(0, BindingValue::Reference(unit), text, offer_row::kAttachedUnit);
    } else {
      fill.AddInOrder(0, BindingValue::Reference(unit), FormatLabel(world, unit, true), offer_row::kUnit);
    }
  }
  for (const int32_t number : items.unitTypes) {
    const UnitType* type = UnitTypeInTable(world, number);
    if (type == nullptr) continue;
    char text[160];
    // A name too long for the buffer is cut short, and the text still ends properly.
    std::snprintf(text, sizeof text, kUnitTypeFormat, type->name.c_str());
    fill.AddInOrder(0, BindingValue::Number(number), text, offer_row::kUnitType);
  }
  // Sizes come from the hexes stored in the draft, not from the map's present owners.
  for (int item = 1; item <= kOfferHexKinds; ++item)
    if ((items.hexKindMask & (1u << (item - 1))) != 0)
      fill.AddInOrder(0, BindingValue::Number(item),
                      TerritoryItemText(world, item, items.hexes[static_cast<size_t>(item - 1)].size()),
                      offer_row::kTerritory);
  for (const int32_t tech : items.techs)
    if (const TechRecord* record = TechInTable(world, tech))
      fill.AddInOrder(0, BindingValue::Number(tech), record->name, offer_row::kTechnology);
  ListFill::RowOptions options;
  options.textRows = true;
  fill.Emit({}, options);
  return fill.Finish(nullptr, false);
}
