/*
 * Builds and prices the two item lists of a diplomatic offer and sends the result as news.
 * OpenDiplomacyWithPlayer clears the region's draft, reads an offer text into it if one is given
 * and opens the popup; GetOrCreateOfferItem and RemoveOfferItem edit one list at a time.
 * RecountOfferItems refreshes a list's worth and empty flag, which an edit leaves stale unless it
 * is asked to recompute. SubmitDiplomaticOffer recounts both lists itself and stamps the draft
 * before writing it as text. Units, unit types and technologies are held by number, so a count
 * looks them up in the world again.
 */
#include "screens/offer_drafting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "gui/screen_operations.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "regions/event_news.h"
#include "regions/technology_table.h"
#include "regions/unit_type_worth.h"
#include "screens/diplomacy_popup.h"
#include "screens/game_interface.h"
#include "screens/offer_territory.h"
#include "units/unit_shared_reads.h"
#include "units/unit_type_value.h"
#include "world/command_clock.h"
#include "world/hex_position.h"
#include "world/loans.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kOfferNews = 400;
constexpr int kReplyOfferNews = 405;
// The draft's period choice on opening: the middle one (15 days).
constexpr uint8_t kOpeningPeriod = 1;
// Indexed by schedule kind: DefaultCountOfSchedule(2) gives 52, and a schedule outside 0..4 gives
// 1.
constexpr std::array<uint16_t, 5> kScheduleCounts = {1, 30, 52, 12, 5};

template <typename T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Holds(CWorld& world, int region, int tech) {
  const CRegion* r = world.PlayerRegion(region);
  return r != nullptr && r->HasTech(world, tech);
}

// A technology into the list with each prerequisite the receiver does not know, theirs after them;
// `depth` bounds a loop in the data.
void AddTechnology(CWorld& world, DipOfferItems& items, int tech, int receiver, int depth) {
  const TechRecord* record = TechInTable(world, tech);
  // A chain without a loop cannot be longer than the table, so a deeper call means the data runs
  // in a circle.
  if (record == nullptr || depth > static_cast<int>(TechTableCount(world))) return;
  // A technology already listed is not added twice, but its prerequisites are still walked, so
  // gaps below it get filled.
  if (!Contains(items.techs, tech)) items.techs.push_back(tech);
  for (const int16_t prerequisite : record->prerequisites)
    if (TechInTable(world, prerequisite) != nullptr && !Holds(world, receiver, prerequisite))
      AddTechnology(world, items, prerequisite, receiver, depth + 1);
}

// An item that ends an agreement: a copy of it with its id, once per list.
void AddAgreementEnd(CWorld& world, DipOfferItems& items, uint32_t agreement) {
  for (const auto& trade : items.trades)
    if (trade->rec.id == agreement) return;
  const CLoans* loan = world.FindLoanById(agreement);
  if (loan == nullptr) return;
  auto item = std::make_unique<CLoans>();
  item->rec = loan->rec;
  // The copy stands in no list of the world, so the link bytes taken over from the original record
  // are zeroed.
  std::fill(std::begin(item->rec.listLinks), std::end(item->rec.listLinks), uint8_t{0});
  items.trades.push_back(std::move(item));
}

void AddTrade(DipOfferItems& items, int id, const OfferParties& parties, const OfferItemDefaults& defaults) {
  // A product id is stored in one byte and later indexes the region's product rows, so it must lie
  // in 0..kDealProducts - 1 here.
  if (defaults.amount < 1.0f || (id != kTradeItemMoney && (id < 0 || id >= kDealProducts))) return;
  auto item = std::make_unique<CLoans>();
  LoanRecord& r = item->rec;
  // Money is marked by the absence of kGoods, which is how TradeWorth and MoneyTotal tell the two
  // apart. No record id is set here, because a nonzero id marks an agreement to be ended.
  if (id != kTradeItemMoney) {
    r.flags = loan_flags::kGoods;
    r.productIndex = static_cast<uint8_t>(id);
  }
  r.debtor = static_cast<uint8_t>(parties.giver);
  r.creditor = static_cast<uint8_t>(parties.receiver);
  // A schedule above kDayOfYear is capped to it.
  r.scheduleKind = std::min<uint8_t>(defaults.schedule, loan_schedule::kDayOfYear);
  r.paymentsLeft = static_cast<int16_t>(defaults.count);
  r.instalment = defaults.amount;
  items.trades.push_back(std::move(item));
}

// Whether the technology or one of its prerequisites (all the way down) is `removed`.
bool NeedsTechnology(const CWorld& world, int tech, int removed, int depth) {
  const TechRecord* record = TechInTable(world, tech);
  // The same bound as in AddTechnology: past the table's length the walk gives up and reports no
  // need.
  if (record == nullptr || depth > static_cast<int>(TechTableCount(world))) return false;
  for (const int16_t prerequisite : record->prerequisites)
    if (prerequisite == removed || NeedsTechnology(world, prerequisite, removed, depth + 1)) return true;
  return false;
}
bool TypeNeedsTechnology(const CWorld& world, int type, int removed) {
  const UnitType* record = UnitTypeInTable(world, type);
  if (record == nullptr) return false;
  for (const uint16_t required : record->requiredTechs)
    if (required == removed || NeedsTechnology(world, required, removed, 0)) return true;
  return false;
}

void RemoveTechnology(const CWorld& world, DipOfferItems& items, int tech) {
  std::erase(items.techs, tech);
  // Dependents are found through the technology table, not through the list. If C needs B and B
  // needs A, removing A takes out C even when B was never listed.
  std::erase_if(items.techs, [&](int32_t other) { return NeedsTechnology(world, other, tech, 0); });
  std::erase_if(items.unitTypes, [&](int32_t type) { return TypeNeedsTechnology(world, type, tech); });
}

// A row's value may hold the unit itself or just its id; a value with neither gives 0.
uint32_t UnitIdOf(const BindingValue& value) {
  if (const CUnitList* unit = value.As<CUnitList>()) return unit->rec.id;
  return static_cast<uint32_t>(value.NumberOr(0));
}

float TradeWorth(const CWorld& world, const LoanRecord& r) {
  // Twelve payments of 50 are worth 600; a count of 0 counts once and gives 50.
  float worth = r.instalment * static_cast<float>(r.paymentsLeft != 0 ? r.paymentsLeft : 1);
  if ((r.flags & loan_flags::kGoods) != 0) {
    const CRegion* local = world.localRegion;
    // Goods are priced from the local region's rows on both sides of the offer; with no local
    // region or a product out of range they are worth 0.
    worth *= local != nullptr && r.productIndex < kDealProducts
                 ? local->productRows[r.productIndex].word[product_row::kPrice]
                 : 0.0f;
  }
  return worth;
}

}  // namespace

uint16_t DefaultCountOfSchedule(int schedule) {
  return schedule >= 0 && static_cast<size_t>(schedule) < kScheduleCounts.size()
             ? kScheduleCounts[static_cast<size_t>(schedule)]
             : 1;
}

bool HasTreatyOrAncestor(const CWorld& world, const DipOfferItems& items, int slot) {
  // Slot 0 ends the chain, and so does a slot the world's treaty table does not reach. The step
  // count stops parents that point back at each other.
  for (int steps = 0; slot >= 1 && slot < kOfferTreatySlots && steps < kOfferTreatySlots; ++steps) {
    if (items.treaties[static_cast<size_t>(slot)] != 0) return true;
    slot = static_cast<size_t>(slot) < world.treaties.size() ? world.treaties[static_cast<size_t>(slot)].parentSlot : 0;
  }
  return false;
}

OfferParties PartiesOf(const CWorld& world, int region, int side) {
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
  // With local region 3 and `region` 7, side 0 gives {3, 7} and side 1 gives {7, 3}. Without a
  // local region its place is 0.
  return side == 0 ? OfferParties{local, region} : OfferParties{region, local};
}

void GetOrCreateOfferItem(CWorld& world, DipOfferItems& items, int kind, int32_t id, int region, int side,
                          const OfferItemDefaults& defaults, bool recompute) {
  const OfferParties parties = PartiesOf(world, region, side);
  switch (kind) {
    case offer_item_kind::kTreaty: {
      // Id 5 proposes treaty 5, while 1005 leaves slot 5 after the remainder and marks that treaty
      // as ended. The slot holds one byte, so a later choice replaces the earlier one.
      const int slot = id % kSharedTreatyMark;
      if (slot >= 1 && slot < kOfferTreatySlots)
        items.treaties[static_cast<size_t>(slot)] = id >= kSharedTreatyMark ? kTreatyEnded : kTreatyProposed;
      break;
    }
    case offer_item_kind::kTrade:
      if (defaults.agreement != 0)
        AddAgreementEnd(world, items, defaults.agreement);
      else
        AddTrade(items, id, parties, defaults);
      break;
    case offer_item_kind::kTechnology:
      AddTechnology(world, items, id, parties.receiver, 0);
      break;
    case offer_item_kind::kUnitType:
      if (const UnitType* type = UnitTypeInTable(world, id)) {
        if (!Contains(items.unitTypes, id)) items.unitTypes.push_back(id);
        // The required technologies are checked even if the type was already listed, so one the
        // receiver lacks comes back into the list.
        for (const uint16_t required : type->requiredTechs)
          if (TechInTable(world, required) != nullptr && !Holds(world, parties.receiver, required))
            AddTechnology(world, items, required, parties.receiver, 0);
      }
      break;
    case offer_item_kind::kUnit:
    case offer_item_kind::kSpecialUnit: {
      const auto unitId = static_cast<uint32_t>(id);
      // The unit must exist now. One already drafted keeps its first quantity, since the new count
      // is ignored.
      if (unitId != 0 && world.FindUnitById(unitId) != nullptr && !Contains(items.unitIds, unitId)) {
        items.unitIds.push_back(unitId);
        // unitValues runs parallel to unitIds: entry i is the quantity of unit i, so both lists
        // must grow and shrink together.
        items.unitValues.push_back(defaults.count);
      }
      break;
    }
    case offer_item_kind::kTerritory:
      if (id >= 1 && id <= kOfferHexKinds) {
        TerritoryTable table = FillTerritoryTable(world, parties.giver, parties.receiver);
        std::vector<uint32_t>& hexes = table[static_cast<size_t>(id - 1)];
        // With no hexes to give, the list keeps what it had for this kind.
        if (hexes.empty()) break;
        items.hexes[static_cast<size_t>(id - 1)] = std::move(hexes);
        // Item 3 uses index 2 of the hex lists and bit 4 of the mask.
        items.hexKindMask |= 1u << (id - 1);
      }
      break;
    default:
      break;
  }
  if (recompute) RecountOfferItems(world, items);
}

void RemoveOfferItem(CWorld& world, DipOfferItems& items, int32_t rowKind, const BindingValue& value, bool recompute) {
  // A value without a number becomes -1, which fails the range tests of the treaty, trade and
  // territory rows below.
  const int32_t number = value.NumberOr(-1);
  switch (rowKind) {
    case offer_row::kTreaty:
      if (number >= 1 && number < kOfferTreatySlots) items.treaties[static_cast<size_t>(number)] = 0;
      break;
    case offer_row::kMoney:
    case offer_row::kProduct:
      // Trade rows name their item by its position. Erasing one moves the later ones down, so row
      // numbers taken before the removal no longer fit.
      if (number >= 0 && static_cast<size_t>(number) < items.trades.size())
        items.trades.erase(items.trades.begin() + number);
      break;
    case offer_row::kUnit:
    case offer_row::kAttachedUnit: {
      const auto at = std::find(items.unitIds.begin(), items.unitIds.end(), UnitIdOf(value));
      if (at == items.unitIds.end()) break;
      const auto index = at - items.unitIds.begin();
      items.unitIds.erase(at);
      // The quantity at the same index goes too; otherwise later units would take over their
      // neighbour's quantity.
      if (static_cast<size_t>(index) < items.unitValues.size())
        items.unitValues.erase(items.unitValues.begin() + index);
      break;
    }
    case offer_row::kTerritory:
      if (number >= 1 && number <= kOfferHexKinds) {
        items.hexKindMask &= ~(1u << (number - 1));
        items.hexes[static_cast<size_t>(number - 1)].clear();
      }
      break;
    case offer_row::kTechnology:
      RemoveTechnology(world, items, number);
      break;
    case offer_row::kUnitType:
      std::erase(items.unitTypes, number);
      break;
    default:
      break;
  }
  if (recompute) RecountOfferItems(world, items);
}

float MoneyTotal(const DipOfferItems& items) {
  float total = 0;
  for (const auto& trade : items.trades) {
    const LoanRecord& r = trade->rec;
    if (r.id == 0 && (r.flags & loan_flags::kGoods) == 0)
      total += r.instalment * static_cast<float>(r.paymentsLeft != 0 ? r.paymentsLeft : 1);
  }
  return total;
}

void RecountOfferItems(CWorld& world, DipOfferItems& items) {
  float total = 0;
  bool any = false;
  for (int slot = 1; slot < kOfferTreatySlots; ++slot) any |= items.treaties[static_cast<size_t>(slot)] != 0;
  for (const auto& trade : items.trades) {
    // An agreement to be ended is priced from the world's current record, so payments made since
    // drafting count. The drafted copy serves only when the agreement can no longer be found.
    const CLoans* named = trade->rec.id != 0 ? world.FindLoanById(trade->rec.id) : nullptr;
    const float worth = TradeWorth(world, named != nullptr ? named->rec : trade->rec);
    // Ending an agreement worth 600 lowers the list's worth by 600, so the total can fall below
    // zero.
    total += trade->rec.id != 0 ? -worth : worth;
    any = true;
  }
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
  // The simulation moves units meanwhile: their fields are read whole, and no record is freed.
  const CWorld::UnitReadHold unitReaders(world);
  for (size_t i = 0; i < items.unitIds.size(); ++i) {
    const CUnitList* unit = world.FindUnitById(items.unitIds[i]);
    const UnitType* type = unit != nullptr ? UnitTypeInTable(world, unit_reads::TypeNumber(*unit)) : nullptr;
    // A unit that is gone or has no known type adds no worth and does not keep the list from
    // counting as empty.
    if (type == nullptr) continue;
    const int32_t quantity = i < items.unitValues.size() ? items.unitValues[i] : 0;
    // A quantity of 0 stands for the whole unit, priced at its rounded current strength.
    const float elements = quantity != 0 ? static_cast<float>(quantity) : std::round(LoadUnitField(unit->rec.strength));
    total += type->ValueWithScale(world, elements, true, local);
    any = true;
  }
  for (const int32_t number : items.unitTypes) {
    if (const UnitType* type = UnitTypeInTable(world, number))
      total += type->ValueWithScale(world, UnitTypeClassScale(world, *type), false, local) *
               CategoryWeightOf(type->category);
    // Unlike a missing unit, a type number not found in the table still makes the list count as
    // filled.
    any = true;
  }
  for (const int32_t tech : items.techs) {
    if (const TechRecord* record = TechInTable(world, tech)) total += record->time;
    any = true;
  }
  // Territory, like the treaties above, adds no worth but keeps the list from being empty.
  any |= items.hexKindMask != 0;
  items.value = total;
  // Only the kEmpty bit changes; the other state flags stay as they were.
  items.stateFlags = any ? items.stateFlags & ~offer_item_flags::kEmpty : items.stateFlags | offer_item_flags::kEmpty;
}

void OpenDiplomacyWithPlayer(CGameInterface& ui, int region, std::string_view offerText, bool asReply) {
  CWorld& world = ui.TheWorld();
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
  CRegion* other = region >= 1 && region <= 255 && region != local ? world.PlayerRegion(region) : nullptr;
  CDipOffer* draft = other != nullptr ? ui.DraftOfferFor(region) : nullptr;
  // Every refusal ends here, before the focus, the map or an existing draft is touched.
  if (draft == nullptr) return;
  ui.focusRegion = static_cast<uint32_t>(region);
  const RegionState& seen = other->State(true);
  // A capital at 0, 0 leaves the map where it is.
  if (seen.capitalX != 0 || seen.capitalY != 0)
    ui.Gui().mapView.CentreOnHex(PackHexPosition(seen.capitalX, seen.capitalY));
  ui.OpenDepartment(kDiplomacyDepartment, 0, 0);

  draft->Clear();
  // offerText is only a view, so its owner must keep the text alive through OpenDepartment and up
  // to this parse.
  if (!offerText.empty()) draft->ParseText(world, offerText, asReply);
  draft->SetMessage("");
  // These fields are set after the parse so that nothing read from the old text stays in them.
  // Only kSecond is cleared from the flags, as SubmitDiplomaticOffer still reads kReply there.
  draft->flags &= ~offer_flags::kSecond;
  draft->toRegion = static_cast<uint8_t>(region);
  draft->fromRegion = static_cast<uint8_t>(local);
  draft->byteTerm = kOpeningPeriod;
  draft->terms[1] = 0;
  draft->terms[3] = 0;
  RecountOfferItems(world, draft->offered);
  RecountOfferItems(world, draft->requested);
  OpenDiplomacyPopup(ui, BindingValue::Number(0));
}

bool SubmitDiplomaticOffer(CWorld& world, CDipOffer& offer) {
  const CRegion* sender = world.PlayerRegion(offer.fromRegion);
  if (sender == nullptr || offer.toRegion == offer.fromRegion) return false;
  // The counts must come before the emptiness test, because edits made without recompute leave
  // kEmpty out of date.
  RecountOfferItems(world, offer.offered);
  RecountOfferItems(world, offer.requested);
  // The bit survives the two ANDs only if both lists have it, so an offer that gives something and
  // asks nothing still goes out.
  if ((offer.offered.stateFlags & offer.requested.stateFlags & offer_item_flags::kEmpty) != 0) return false;
  offer.terms[3] = LoadCurrentTick(world);
  offer.terms[1] = LoadClockWord(world.gameState.currentDay);
  // Sending only sets this flag; it is cleared when the draft is opened.
  if (sender->GetRelationClass(false, offer.toRegion) == relation_class::kAtWar) offer.flags |= offer_flags::kSecond;
  const bool reply = (offer.flags & offer_flags::kReply) != 0;
  // The sender's number also leads the four parameters, where the receiver's answer looks for the
  // offer's maker.
  const EventNewsContent content{offer.fromRegion, 0, nullptr, {offer.fromRegion, 0, 0, 0}, 0, 0};
  std::unique_ptr<CNewsList> item =
      MakeEventNews(world, *sender, offer.toRegion, reply ? kReplyOfferNews : kOfferNews, content);
  if (item == nullptr) return false;
  // The text is written last, after the stamps, the war flag and the recounts, so it is formed
  // from the draft's final state.
  item->offerText = offer.FormatText(world);
  item->Propagate(world);
  return true;
}
