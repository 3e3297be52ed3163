// Carrying out one item list of an agreed deal: what this region (the giver) hands to the partner
// (the receiver). A test run changes nothing and reports the first item that cannot be delivered; a
// real run follows a passed test and delivers every item.
//
// Payments and goods are tested together: the money entries of a list against the treasury, the
// goods entries of each product against its stock, and the strength asked of a carried unit across
// all its entries. So a list that passes its test is paid in full.
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "data/game_date.h"
#include "platform/debug_trace.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "units/hex_capture.h"
#include "units/unit_change_owner.h"
#include "units/unit_numbers.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr int kTerritoryEvent = 981;

bool TreatyRowExists(const CWorld& world, int slot) {
  return slot >= 1 && slot < kOfferTreatySlots && static_cast<size_t>(slot) < world.treaties.size();
}

bool IsGoods(const LoanRecord& entry) { return (entry.flags & loan_flags::kGoods) != 0; }

// The schedule day of a new recurring payment, as a loan keeps it.
uint8_t ScheduleDayOf(uint8_t kind, const GameDate& today) {
  switch (kind) {
    case loan_schedule::kWeekday:
      return static_cast<uint8_t>((today.dayNumber + 2) % 7 + 1);
    case loan_schedule::kDayOfMonth:
      return static_cast<uint8_t>(today.day);
    case loan_schedule::kDayOfYear:
      return static_cast<uint8_t>(std::min(DayOfYear(today), 365));
    default:
      return 0;
  }
}

class DealItemsRun {
 public:
  DealItemsRun(CWorld& world, CRegion& giver, CRegion& receiver, uint32_t dealId, bool testOnly)
      : world_(world), giver_(giver), receiver_(receiver), dealId_(dealId), test_(testOnly) {}

  int32_t Run(const DipOfferItems& items) {
    for (int32_t (DealItemsRun::*section)(const DipOfferItems&) :
         {&DealItemsRun::Treaties, &DealItemsRun::Trades, &DealItemsRun::Units, &DealItemsRun::Territory,
          &DealItemsRun::Technologies, &DealItemsRun::UnitTypes}) {
      const int32_t code = (this->*section)(items);
      if (code != deal_failure::kPassed) return code;
    }
    return deal_failure::kPassed;
  }

 private:
  int G() const { return giver_.regionNumber; }
  int P() const { return receiver_.regionNumber; }

  // In a test, the failure ends the run; carrying out, the item is skipped and the run goes on.
  int32_t Fail(int32_t code, const char* what, long long value) {
    if (test_) return code;
    DebugTrace("Deal %08x: region %d skips %s %lld for region %d (code %d)\n", dealId_, G(), what, value, P(), code);
    return deal_failure::kPassed;
  }

  int32_t Treaties(const DipOfferItems& items) {
    for (int slot = 1; slot < kOfferTreatySlots; ++slot) {
      const int8_t value = static_cast<int8_t>(items.treaties[static_cast<size_t>(slot)]);
      if (value == 0 || !TreatyRowExists(world_, slot)) continue;
      const bool wanted = value > 0;
      if (giver_.confirmed.treatySets[slot].Has(P()) == wanted) {
        if (test_) return deal_failure::kTreatyAlreadyHeld;
        continue;
      }
      if (!test_) giver_.SetTreaty(world_, true, slot, wanted, P(), true, true, false);
    }
    return deal_failure::kPassed;
  }

  int32_t Trades(const DipOfferItems& items) {
    float money = 0;
    std::array<float, kDealProducts> goods{};
    for (const auto& trade : items.trades) {
      if (trade == nullptr) break;
      const LoanRecord& entry = trade->rec;
      const int32_t shortCode = IsGoods(entry) ? deal_failure::kGoods : deal_failure::kMoney;
      if (entry.id != 0) {
        CLoans* loan = world_.FindLoanById(entry.id);
        if (loan == nullptr || !loan->IsOpen() || !BetweenTheParties(loan->rec)) {
          if (const int32_t code = Fail(shortCode, "a missing or closed loan", entry.id); code != deal_failure::kPassed)
            return code;
          continue;
        }
        if (!test_) {
          std::lock_guard<std::recursive_mutex> hold(world_.Lock(WorldLock::kLoans));
          loan->rec.status = loan_status::kClosed;
        }
        continue;
      }
      // An instalment below 0 would take from the receiver; one that is not finite pays nothing sane.
      const bool goodsEntry = IsGoods(entry);
      if (!std::isfinite(entry.instalment) || entry.instalment < 0 ||
          (goodsEntry && entry.productIndex >= kDealProducts)) {
        DebugTrace("Deal %08x: a trade entry of region %d is not valid\n", dealId_, G());
        if (const int32_t code = Fail(shortCode, "an invalid trade entry", 0); code != deal_failure::kPassed)
          return code;
        continue;
      }
      float& total = goodsEntry ? goods[entry.productIndex] : money;
      float& have = goodsEntry ? giver_.productRows[entry.productIndex].word[product_row::kStock] : giver_.treasury;
      total += entry.instalment;
      // The whole list is weighed: every entry so far together against what the giver holds.
      const bool fits = G() == 0 || (test_ ? total <= have : entry.instalment <= have);
      if (!fits) {
        if (test_) return shortCode;
        DebugTrace("Deal %08x: region %d cannot pay an instalment of %.0f\n", dealId_, G(),
                   static_cast<double>(entry.instalment));
      } else if (!test_) {
        have -= entry.instalment;
        (goodsEntry ? receiver_.productRows[entry.productIndex].word[product_row::kStock] : receiver_.treasury) +=
            entry.instalment;
      }
      if (!test_ && entry.scheduleKind != loan_schedule::kSinglePayment && entry.paymentsLeft != 1)
        AddRecurringPayment(entry);
    }
    return deal_failure::kPassed;
  }

  void AddRecurringPayment(const LoanRecord& entry) {
    GameDate today;
    today.dayNumber = static_cast<int32_t>(world_.gameState.currentDay);
    DayNumberToDate(today);
    auto payment = std::make_unique<CLoans>();
    LoanRecord& rec = payment->rec;
    rec = entry;
    rec.status = loan_status::kOpen;
    rec.id = NextRecurringPaymentId();
    rec.startDay = static_cast<uint32_t>(today.dayNumber);
    rec.debtor = static_cast<uint8_t>(G());
    rec.creditor = static_cast<uint8_t>(P());
    rec.scheduleDay = ScheduleDayOf(rec.scheduleKind, today);
    if (rec.paymentsLeft > 1) --rec.paymentsLeft;
    world_.AddLoan(std::move(payment));
  }

  // The giver's number in the top byte, 0x800000 (which no command sequence below 2^23 sets) and the
  // stored counter below; an id that some loan already carries is passed over.
  uint32_t NextRecurringPaymentId() {
    constexpr uint32_t kCounterMask = 0x7FFFFF;
    uint32_t& counter = world_.gameState.dealPaymentCounter;
    for (;;) {
      const uint32_t id = static_cast<uint32_t>(G()) << 24 | 0x800000 | (counter & kCounterMask);
      ++counter;
      if (world_.FindLoanById(id) == nullptr) return id;
    }
  }

  // A deal cancels only a debt between its two regions.
  bool BetweenTheParties(const LoanRecord& loan) const {
    return (loan.debtor == G() && loan.creditor == P()) || (loan.debtor == P() && loan.creditor == G());
  }

  bool CanHandOver(const CUnitList& unit) const {
    const uint32_t orders = unit.rec.confirmedOrders.word[15];
    return unit.IsLive() && unit.type != nullptr && !unit.IsHeldBack() &&
           (orders & deal_unit_orders::kInReserve) != 0 && (orders & deal_unit_orders::kReserveCommitted) == 0 &&
           unit.rec.owner == G();
  }

  int32_t Units(const DipOfferItems& items) {
    std::map<uint32_t, uint64_t> strengthAsked;
    for (size_t i = 0; i < items.unitIds.size(); ++i) {
      const uint32_t id = items.unitIds[i];
      const int32_t value = i < items.unitValues.size() ? items.unitValues[i] : 0;
      CUnitList* unit = world_.FindUnitById(id);
      bool ok = unit != nullptr && CanHandOver(*unit);
      const bool carried = ok && (unit->rec.flags & unit_flags::kCarried) != 0;
      if (carried) {
        // Compared unsigned, as the strength is: a negative value asks for more than any unit holds.
        uint64_t& asked = strengthAsked[id];
        asked += static_cast<uint32_t>(value);
        const float rounded = std::round(unit->rec.strength);
        const uint64_t held = rounded > 0 ? static_cast<uint64_t>(rounded) : 0;
        ok = (test_ ? asked : static_cast<uint32_t>(value)) <= held;
      }
      if (!ok) {
        if (unit == nullptr) DebugTrace("Deal %08x: unit %08x no longer exists\n", dealId_, id);
        if (const int32_t code = Fail(deal_failure::kUnit, "unit", id); code != deal_failure::kPassed) return code;
        continue;
      }
      if (test_) continue;
      if (carried)
        unit->ReturnToReserve(world_, P(), static_cast<uint32_t>(value));
      else
        ChangeOwner(world_, *unit, P(), false);
    }
    return deal_failure::kPassed;
  }

  int32_t Territory(const DipOfferItems& items) {
    bool handed = false;
    for (int kind = 0; kind < kOfferHexKinds; ++kind) {
      if ((items.hexKindMask & (1u << kind)) == 0) continue;
      for (const uint32_t hex : items.hexes[static_cast<size_t>(kind)]) {
        if (hex == kNoPosition) break;
        const std::optional<uint32_t> cell = world_.map.CellIndexOf(hex);
        const HexCell* at = cell ? world_.map.Cell(*cell) : nullptr;
        const int owner = at != nullptr ? at->LoadOwner() : -1;
        if (owner != G() && owner != P()) {
          if (const int32_t code = Fail(deal_failure::kTerritory, "hex", hex); code != deal_failure::kPassed)
            return code;
          continue;
        }
        // A hex the receiver already holds (two items of one list may name it) has nothing to hand over.
        if (test_ || owner == P()) continue;
        ReviewUnitsBoundForHex(world_, *cell, true, true, -1, -1);
        CaptureHex(world_, *cell, P(), false, kAnyRelation, 0, true, false, 0);
        handed = true;
      }
    }
    if (handed) {
      if (CRegion* local = world_.PlayerRegion(LocalRegionIndex(world_)))
        local->RaiseEvent(world_, G(), kTerritoryEvent, nullptr, static_cast<uint32_t>(G()), static_cast<uint32_t>(P()),
                          0, 0, 0, false);
    }
    return deal_failure::kPassed;
  }

  // Marks the receiver's item entry of the kind finished in both status words.
  void FinishReceiverItem(int index, int kind) {
    CResearchList* entry = receiver_.FindItemEntry(world_, true, index, kind);
    if (entry == nullptr) return;
    CResearchList* found = world_.FindResearchItemById(entry->rec.id);
    if (found == nullptr) return;
    std::lock_guard<std::recursive_mutex> hold(world_.Lock(WorldLock::kResearch));
    found->Status(false) |= item_status::kFinished;
    found->Status(true) |= item_status::kFinished;
  }

  int32_t Technologies(const DipOfferItems& items) {
    const size_t count = std::min<size_t>(world_.gameState.techCount, world_.techs.size());
    bool given = false;
    for (const int32_t index : items.techs) {
      if (index == 0) break;
      if (index < 0 || static_cast<size_t>(index) >= count) continue;
      TechRecord& tech = world_.techs[static_cast<size_t>(index)];
      if (tech.category == 0) continue;
      if (G() != 0 && !tech.knownBy.Has(G())) {
        if (const int32_t code = Fail(deal_failure::kTechnology, "technology", index); code != deal_failure::kPassed)
          return code;
        continue;
      }
      if (test_ || tech.knownBy.Has(P())) continue;
      FinishReceiverItem(index, item_kind::kTechnology);
      tech.knownBy.Add(P());
      given = true;
    }
    if (given) world_.ResetRegionFactors();
    return deal_failure::kPassed;
  }

  int32_t UnitTypes(const DipOfferItems& items) {
    for (const int32_t raw : items.unitTypes) {
      const int32_t index = DealUnitTypeIndex(raw);
      if (index == 0) break;
      if (G() != 0 && !giver_.IsUnitTypeAvailable(world_, index)) {
        if (const int32_t code = Fail(deal_failure::kUnitType, "unit type", index); code != deal_failure::kPassed)
          return code;
        continue;
      }
      if (test_ || index < 0 || static_cast<size_t>(index) >= world_.unitTypes.size()) continue;
      if (receiver_.IsUnitTypeAvailable(world_, index)) continue;
      FinishReceiverItem(index, item_kind::kUnitType);
      world_.unitTypes[static_cast<size_t>(index)].regionSet.Add(P());
    }
    return deal_failure::kPassed;
  }

  CWorld& world_;
  CRegion& giver_;
  CRegion& receiver_;
  uint32_t dealId_;
  bool test_;
};

}  // namespace

int32_t CRegion::CarryOutDealItems(CWorld& world, uint32_t dealId, const DipOfferItems& items, int partner,
                                   bool testOnly) {
  CRegion* receiver = world.PlayerRegion(partner);
  if (receiver == nullptr) {
    DebugTrace("Deal %08x: region %d has no partner %d\n", dealId, regionNumber, partner);
    return deal_failure::kNoPartner;
  }
  return DealItemsRun(world, *this, *receiver, dealId, testOnly).Run(items);
}
