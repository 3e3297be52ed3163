// Drafting an offer on the diplomacy screen: each kind of item put into a side, found again, taken
// out and valued; the candidate lists by kind; the territory items; the agreements between two
// regions and their end drafted by a double click; the lists through their display ids.
#include "screens/offer_drafting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/localized_texts.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "list_rows.h"
#include "regions/dip_offer.h"
#include "screens/object_action.h"
#include "screens/offer_lists.h"
#include "screens/offer_territory.h"
#include "world/hex_position.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/unit_type.h"

namespace offer_drafting_test {

// The player's region. The tests treat it as the giver of side 0, the offered list, and kPartner
// as the giver of side 1, the requested list.
constexpr int kLocal = 1;
constexpr int kPartner = 3;  // Corvale: no parent, so the focus region is the shown region
// Slots in world.treaties, also used as the row values of treaty rows. Their numeric order differs
// from the order of their names, which lets the tests tell sorting by name from sorting by slot.
constexpr int kAlliance = 1, kTradePact = 5, kSharedSight = 30, kPeace = 4;
constexpr int kSteel = 2, kEngines = 3, kSecretTech = 4;
constexpr int kTank = binding_world::kTankType;
// Id of the one agreement AddPayment puts into the world. A drafted trade carrying this id stands
// for ending that agreement, not for a new payment.
constexpr uint32_t kPaymentId = 0x01800009;
// Relation bits of a treaty: bit 0 allied pairs, bit 1 neutral pairs, bit 2 pairs at war.
constexpr uint8_t kAlliedOrNeutral = 3, kAtWarOnly = 4;

// Sets up a small world with four treaties, four technologies and one unit type, plus an open
// draft between the player and the partner. The expected numbers in the tests come from the values
// set here, so a change to a name, a time or a prerequisite shifts several tests at once.
class OfferDrafting : public BindingFixture {
 protected:
  // The localized texts are shared by the whole program, so they are copied before the constructor
  // overwrites some of them. The destructor puts the copy back, otherwise later tests would read
  // these names.
  OfferDrafting() : savedTexts_(LocalTexts()) {
    LocalTexts().tradeitems[kTradeItemMoney] = "Money";
    LocalTexts().products[3] = "Oil";
    LocalTexts().localphrases[territory_phrase::kFirstItemName] = "Border hexes";
    LocalTexts().localphrases[territory_phrase::kLine] = "%s: %s sq km (%s hexes)";
    world.treaties.resize(kTreatySlotCount);
    Treaty(kAlliance, "Alliance", kAlliedOrNeutral, 0);
    Treaty(kPeace, "Peace", kAtWarOnly, 0);
    Treaty(kTradePact, "Trade Pact", kAlliedOrNeutral, 0);
    // The only treaty here with a parent. Once the alliance is drafted, Shared Sight drops out of
    // the candidates along with it.
    Treaty(kSharedSight, "Shared Sight", kAlliedOrNeutral, kAlliance);

    world.techs.resize(8);
    world.gameState.techCount = 8;
    Tech(kSteel, "Steel", true, 0, {kLocal});
    // Engines needs Steel and the tank needs Engines, which gives a chain of two steps. The
    // prerequisite tests follow it downwards when drafting and upwards when removing.
    Tech(kEngines, "Engines", true, kSteel, {kLocal});
    Tech(kSecretTech, "Secret", false, 0, {kLocal});
    // Both regions know this one, so neither side has a reason to list it as a candidate.
    Tech(5, "Known to both", true, 0, {kLocal, kPartner});

    world.gameState.unitTypeCount = static_cast<uint32_t>(world.unitTypes.size());
    UnitType& tank = world.unitTypes[kTank];
    tank.strength = 10;
    tank.requiredTechs[0] = kEngines;
    tank.regionSet.Add(kLocal);
    tank.regionSet.Add(kPartner);

    ui.focusRegion = kPartner;
    // The draft is obtained from the user interface state and kept as a plain pointer. The fixture
    // does not delete it.
    offer = ui.DraftOfferFor(kPartner);
  }
  ~OfferDrafting() override { LocalTexts() = savedTexts_; }

  // Fills one treaty slot. `relations` holds the relation bits described above; a `parent` of 0
  // means the treaty hangs under no other. The slot must lie below kTreatySlotCount, because the
  // access is unchecked.
  void Treaty(int slot, const char* name, uint8_t relations, uint8_t parent) {
    world.treaties[static_cast<size_t>(slot)].name = name;
    world.treaties[static_cast<size_t>(slot)].byte9 = relations;
    world.treaties[static_cast<size_t>(slot)].parentSlot = parent;
  }
  // Fills one technology record; `number` must be below the 8 records made in the constructor. A
  // prerequisite of 0 means none. The time is 100 times the number, and that is where the worth of
  // 200 for Steel (number 2) comes from.
  void Tech(int number, const char* name, bool tradeable, int16_t prerequisite, std::initializer_list<int> knownBy) {
    TechRecord& tech = world.techs[static_cast<size_t>(number)];
    tech.name = name;
    tech.category = 1;
    tech.techFlags = tradeable ? 1 : 0;
    tech.prerequisites[0] = prerequisite;
    tech.time = 100.0f * number;
    for (int region : knownBy) tech.knownBy.Add(region);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  // An agreement of the world: the player pays the partner 1,500 `count` times (0: once).
  void AddPayment(int16_t count) {
    auto payment = std::make_unique<CLoans>();
    payment->rec.status = loan_status::kDeal;
    payment->rec.creditor = kPartner;
    payment->rec.debtor = kLocal;
    // The number of payments multiplies the instalment: 3 gives 3 x 1,500 = 4,500, while 0 still
    // counts as one payment of 1,500.
    payment->rec.paymentsLeft = count;
    payment->rec.instalment = 1500.0f;
    payment->rec.id = kPaymentId;
    world.AddLoan(std::move(payment));
  }

  // Adds a further list box on every call, so a test can fill two lists and compare them without
  // rows of one mixing with the other.
  Coblistbox& List() {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 20}));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    return list;
  }
  static std::vector<int32_t> Numbers(const Coblistbox& list) { return list_rows::Numbers(list); }
  static std::vector<std::string> Texts(const Coblistbox& list) { return list_rows::Texts(list); }
  // Collects the offer_row kind that each row carries in groupValue, from first to last. Together
  // with the row's bound value it identifies the item to RemoveOfferItem.
  static std::vector<int32_t> Kinds(const Coblistbox& list) {
    std::vector<int32_t> kinds;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      kinds.push_back(row->groupValue);
    return kinds;
  }
  // Fills a new list with what may still be put into the given side and returns the row values.
  // The current draft of that side is passed along, which is how items already drafted drop out.
  std::vector<int32_t> Candidates(int kind, int side) {
    Coblistbox& list = List();
    FillOfferCandidateList(ui, list, kind, kPartner, side, side == 0 ? &offer->offered : &offer->requested);
    return Numbers(list);
  }
  // Drafts an item with side 0, so the player counts as the giver even if `items` is the requested
  // list. That makes no difference for money, but territory depends on the giver, so the territory
  // test calls GetOrCreateOfferItem itself for side 1.
  void Put(DipOfferItems& items, int kind, int32_t id, OfferItemDefaults defaults = {}) {
    GetOrCreateOfferItem(world, items, kind, id, kPartner, 0, defaults, true);
  }

  CDipOffer* offer = nullptr;

 private:
  LocalizedTexts savedTexts_;
};

TEST_F(OfferDrafting, EachKindOfItemIsPutInFoundAgainTakenOutAndValued) {
  DipOfferItems& items = offer->offered;
  // Nothing has been put in yet, so the list is recounted by hand to bring its empty flag up to
  // date before the check.
  RecountOfferItems(world, items);
  EXPECT_NE(items.stateFlags & offer_item_flags::kEmpty, 0u);
  // Price of product 3: the product case below drafts 100 units, worth 100 x 2.5 = 250.
  Region(kLocal).productRows[3].word[product_row::kPrice] = 2.5f;
  // The expected worth is taken before baseValue is set to 1000, so the unit case holds only if
  // that later change leaves the unit's worth as it was. The 4.0f matches the first default of the
  // unit case.
  const float tankValue = world.unitTypes[kTank].ValueWithScale(world, 4.0f, true, kLocal);
  world.unitTypes[kTank].baseValue = 1000.0f;

  struct Case {
    const char* what;
    int kind;
    int32_t id;
    OfferItemDefaults defaults;
    float worth;            // what the item adds to the list's worth
    int32_t rowKind;        // its row in the items list
    BindingValue rowValue;  // ... and the row's value, which takes it out again
  };
  // Money is worth payments times instalment, 2 x 1000 = 2000. The row value of a trade is 0 even
  // for product 3, so it is not the product number. A treaty adds no worth.
  const Case cases[] = {
      {"treaty", offer_item_kind::kTreaty, kAlliance, {}, 0.0f, offer_row::kTreaty, BindingValue::Number(kAlliance)},
      {"money",
       offer_item_kind::kTrade,
       kTradeItemMoney,
       {2, 3, 1000.0f},
       2000.0f,
       offer_row::kMoney,
       BindingValue::Number(0)},
      {"product", offer_item_kind::kTrade, 3, {0, 0, 100.0f}, 250.0f, offer_row::kProduct, BindingValue::Number(0)},
      {"technology",
       offer_item_kind::kTechnology,
       kSteel,
       {},
       200.0f,
       offer_row::kTechnology,
       BindingValue::Number(kSteel)},
      {"unit",
       offer_item_kind::kUnit,
       static_cast<int32_t>(parts.orphanUnit->rec.id),
       {4, 0, 0.0f},
       tankValue,
       offer_row::kUnit,
       BindingValue::Reference(parts.orphanUnit)},
  };
  // Every case removes its item again, so the next one starts from an empty list and the list's
  // worth is that of the single item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(items, c.kind, c.id, c.defaults);
    EXPECT_EQ(items.stateFlags & offer_item_flags::kEmpty, 0u);
    EXPECT_FLOAT_EQ(items.value, c.worth);
    Coblistbox& list = List();
    FillOfferItemsList(ui, list, items);
    // Has to stop the test on failure, because the next line dereferences the first row.
    ASSERT_EQ(Kinds(list), std::vector<int32_t>{c.rowKind});
    EXPECT_EQ(list.FirstRow()->BoundValue(), c.rowValue);
    // Removal goes by the row kind, not the item kind: a kTrade item shows up as either a kMoney
    // or a kProduct row.
    RemoveOfferItem(world, items, c.rowKind, c.rowValue, true);
    EXPECT_NE(items.stateFlags & offer_item_flags::kEmpty, 0u);
    EXPECT_FLOAT_EQ(items.value, 0.0f);
  }

  // Put in twice, listed once; an amount below 1 makes no trade item; an unknown unit none.
  Put(items, offer_item_kind::kTechnology, kSteel);
  Put(items, offer_item_kind::kTechnology, kSteel);
  Put(items, offer_item_kind::kTrade, kTradeItemMoney, {1, 0, 0.5f});
  Put(items, offer_item_kind::kUnit, 0x7777777);
  EXPECT_EQ(items.techs, std::vector<int32_t>{kSteel});
  EXPECT_TRUE(items.trades.empty());
  EXPECT_TRUE(items.unitIds.empty());
}

TEST_F(OfferDrafting, PrerequisitesComeAlongAndLeaveWithWhatNeedsThem) {
  DipOfferItems& items = offer->offered;
  // Only the unit type is asked for. Drafting it pulls in Engines, which the tank requires, and
  // then Steel, which Engines requires, since the partner knows neither.
  Put(items, offer_item_kind::kUnitType, kTank);
  EXPECT_EQ(items.unitTypes, std::vector<int32_t>{kTank});
  EXPECT_EQ(items.techs, (std::vector<int32_t>{kEngines, kSteel})) << "the partner knows neither";

  Coblistbox& list = List();
  FillOfferItemsList(ui, list, items);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Plans of the Tank", "Engines", "Steel"}));

  // Removing the bottom of the chain takes away all that rests on it: without Steel no Engines,
  // and without Engines no Tank.
  RemoveOfferItem(world, items, offer_row::kTechnology, BindingValue::Number(kSteel), true);
  EXPECT_TRUE(items.techs.empty()) << "Engines needs Steel";
  EXPECT_TRUE(items.unitTypes.empty()) << "the Tank needs Engines";

  // Same chain, but the partner now has Steel, so drafting Engines stops there.
  world.techs[kSteel].knownBy.Add(kPartner);
  Put(items, offer_item_kind::kTechnology, kEngines);
  EXPECT_EQ(items.techs, std::vector<int32_t>{kEngines}) << "a prerequisite the partner knows stays out";
}

TEST_F(OfferDrafting, TreatyCandidatesFollowThePairsRelationAndTheDraft) {
  // The two regions are not at war, so Peace, which carries the war bit alone, is left out. The
  // rest come by name: slots 1, 30 and 5.
  EXPECT_EQ(Candidates(offer_item_kind::kTreaty, 0), (std::vector<int32_t>{kAlliance, kSharedSight, kTradePact}));

  // A shared treaty sorts by its name, not by the "End:" before it.
  Region(kLocal).working.treatySets[kAlliance].Add(kPartner);
  EXPECT_EQ(Candidates(offer_item_kind::kTreaty, 0),
            (std::vector<int32_t>{kAlliance + kSharedTreatyMark, kSharedSight, kTradePact}));
  // Undone so that the next step starts with the alliance unshared and free to be drafted as a new
  // treaty.
  Region(kLocal).working.treatySets[kAlliance].Remove(kPartner);

  // Now the pact is in force and the alliance is drafted. What remains is the pact, marked as
  // shared, which can be drafted for ending.
  Region(kLocal).working.treatySets[kTradePact].Add(kPartner);
  Put(offer->offered, offer_item_kind::kTreaty, kAlliance);
  EXPECT_EQ(Candidates(offer_item_kind::kTreaty, 0), std::vector<int32_t>{kTradePact + kSharedTreatyMark})
      << "the alliance and the treaty under it are drafted; the shared pact may be ended";

  // The marked number goes in, but the entry is stored under the plain slot with the state
  // kTreatyEnded. The items list then shows it with "End:" in front.
  Put(offer->offered, offer_item_kind::kTreaty, kTradePact + kSharedTreatyMark);
  EXPECT_EQ(offer->offered.treaties[kTradePact], kTreatyEnded);
  Coblistbox& items = List();
  FillOfferItemsList(ui, items, offer->offered);
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"Alliance", "End: Trade Pact"}));

  offer->offered.Clear();
  // The pact is still in the player's treaty set here, yet it is not listed: war leaves just the
  // treaties that carry the war bit.
  Region(kLocal).working.warSet.Add(kPartner);
  EXPECT_EQ(Candidates(offer_item_kind::kTreaty, 0), std::vector<int32_t>{kPeace}) << "at war only peace";
}

TEST_F(OfferDrafting, TradeTechnologyAndUnitCandidates) {
  std::vector<int32_t> trade{kTradeItemMoney};
  for (int product = 0; product <= 10; ++product) trade.push_back(product);
  EXPECT_EQ(Candidates(offer_item_kind::kTrade, 0), trade) << "money first, then products 0..10";

  // Secret is missing because it is not tradeable, and technology 5 because the partner already
  // knows it.
  EXPECT_EQ(Candidates(offer_item_kind::kTechnology, 0), (std::vector<int32_t>{kEngines, kSteel}))
      << "tradeable, known to the giver only; by name";
  EXPECT_TRUE(Candidates(offer_item_kind::kTechnology, 1).empty()) << "the partner knows nothing to give";
  // Steel is barred from trade while Engines stays tradeable. Engines still disappears, because
  // the partner could not get its prerequisite.
  world.techs[kSteel].techFlags = 0;
  EXPECT_TRUE(Candidates(offer_item_kind::kTechnology, 0).empty())
      << "Engines needs Steel, which cannot be traded and the partner lacks";
  world.techs[kSteel].techFlags = 1;
  // Drafting Engines brings Steel along, so one call empties the candidate list.
  Put(offer->offered, offer_item_kind::kTechnology, kEngines);
  EXPECT_TRUE(Candidates(offer_item_kind::kTechnology, 0).empty()) << "both drafted";

  Coblistbox& units = List();
  FillOfferCandidateList(ui, units, offer_item_kind::kUnit, kPartner, 0, &offer->offered);
  // Unit rows are bound to a reference, not a number, so the row is checked directly instead of
  // through Candidates.
  ASSERT_EQ(units.RowCount(), 1);
  EXPECT_EQ(units.FirstRow()->BoundValue(), BindingValue::Reference(parts.orphanUnit)) << "the player's own unit";
  // The requested side gets a single row with the value -1 instead of units.
  EXPECT_EQ(Candidates(offer_item_kind::kUnit, 1), std::vector<int32_t>{-1}) << "units are never asked for";
}

TEST_F(OfferDrafting, TreatiesAndAgreementsBetweenTwoRegions) {
  // The pact is entered on the partner's side alone, and the first list below is filled with the
  // partner as its first region.
  Region(kPartner).working.treatySets[kTradePact].Add(kLocal);
  AddPayment(3);

  Coblistbox& list = List();
  // The first region is the creditor of the payment here. With the two swapped in the second list,
  // the same payment is not shown.
  FillItemCountList(ui, list, kPartner, kLocal, true);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Trade Pact", "3x Money $ 1,500"}));
  EXPECT_EQ(Kinds(list), (std::vector<int32_t>{offer_row::kTreaty, offer_row::kMoney}));
  Coblistbox& other = List();
  FillItemCountList(ui, other, kLocal, kPartner, false);
  EXPECT_EQ(other.RowCount(), 0) << "the other way nothing is paid";

  // A draft that only ends the agreement is worth less than nothing.
  auto ending = std::make_unique<CLoans>();
  // Only the id is set, so the amount has to come from the world's agreement with that id: 3 x
  // 1,500, counted as negative, gives -4,500.
  ending->rec.id = kPaymentId;
  offer->requested.trades.push_back(std::move(ending));
  // The trade was pushed straight into the list, past GetOrCreateOfferItem, so the worth must be
  // recounted by hand.
  RecountOfferItems(world, offer->requested);
  EXPECT_FLOAT_EQ(offer->requested.value, -4500.0f);
}

TEST_F(OfferDrafting, DisplayIdsFillTheListsOfTheShownSide) {
  // With Steel drafted, list 1096 keeps only Engines as a candidate, while 865, which shows the
  // drafted items, has Steel.
  Put(offer->offered, offer_item_kind::kTechnology, kSteel);
  struct Case {
    int32_t display;
    int32_t branchFilter;
    std::vector<int32_t> values;
    bool visible;
  };
  const Case cases[] = {
      {1093, 0, {kAlliance, kSharedSight, kTradePact}, true},
      {1096, 0, {kEngines}, true},
      {865, 0, {kSteel}, true},
      {1097, 3, {}, false},
      {1246, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    // Set before the refresh, since the refresh decides both the rows and whether the list is
    // shown.
    ui.branchFilter = c.branchFilter;
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 21}, 0, c.display));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    panel->RefreshObjectContent(&list);
    EXPECT_EQ((list.state & object_state::kHidden) == 0, c.visible);
    // For a hidden list only the hidden state matters; its rows are not compared.
    if (c.visible) {
      EXPECT_EQ(Numbers(list), c.values);
    }
  }
}

TEST_F(OfferDrafting, MoneyBalancesTheDraft) {
  // Runs an action without a real click: a bare box carries the action number, the context is
  // resolved from it and the body is called directly. The number must belong to an action that has
  // a body.
  const auto press = [&](int32_t action) {
    Cobbox object;
    object.action = action;
    ActionContext context{ui, world, *panel, object};
    ResolveActionContext(context);
    FindActionBody(action)(context);
  };
  // Asked for: 3 x 1,000 = 3,000. Offered: 1 x 1,000. Balancing must therefore add a single
  // payment of 2,000 to the offered side, next to the payment already there.
  Put(offer->requested, offer_item_kind::kTrade, kTradeItemMoney, {3, 3, 1000.0f});
  Put(offer->offered, offer_item_kind::kTrade, kTradeItemMoney, {1, 0, 1000.0f});
  press(1440);
  ASSERT_EQ(offer->offered.trades.size(), 2u);
  EXPECT_FLOAT_EQ(offer->offered.trades.back()->rec.instalment, 2000.0f) << "what the partner pays more";
  EXPECT_EQ(offer->offered.trades.back()->rec.paymentsLeft, 1);
  EXPECT_FLOAT_EQ(MoneyTotal(offer->offered), MoneyTotal(offer->requested));
  press(1440);
  EXPECT_EQ(offer->offered.trades.size(), 2u) << "balanced: nothing more";

  // An undecided partner and an empty treasury: one step of money, and no more.
  offer->Clear();
  Region(kLocal).treasury = 0;
  // A precondition for the rest of the test: the answer 1 is the undecided partner, on which the
  // button's visibility and its step of money depend.
  ASSERT_EQ(Region(kLocal).EvaluateDealAcceptance(world, *offer, kPartner), 1);
  // The button shows where it would act: on the offered side of an undecided partner the computer
  // plays, not on the side asked for (that waits for a partner who accepts), nor for a human partner.
  const auto shown = [&](int32_t side) {
    panel->openParam = BindingValue::Number(side);
    Cobjects& button = Add(gui_type::kBox, {1, 0, 0, 0}, 0, 1995);
    panel->RefreshObjectContent(&button);
    // Put back to 0, so the presses that follow work with the offered side shown again.
    panel->openParam = BindingValue::Number(0);
    return (button.state & object_state::kHidden) == 0;
  };
  Region(kPartner).StoreStatus(region_status::kActiveComputer);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  Region(kPartner).StoreStatus(region_status::kActiveHuman);
  EXPECT_FALSE(shown(0));
  // The human status was set just for the visibility check; the press needs a partner played by
  // the computer again.
  Region(kPartner).StoreStatus(region_status::kActiveComputer);
  press(1995);
  ASSERT_EQ(offer->offered.trades.size(), 1u);
  // The step is drafted in full even though the player's treasury was set to 0 above.
  EXPECT_FLOAT_EQ(offer->offered.trades.front()->rec.instalment, 50'000'000.0f);
}

// The map split by rows: the player's region above (rows 0..2, its capital at (1, 0)), the partner
// below (its capital at (6, 4)). Theatre area 9 holds columns 3..7, area 5 the rest; named places at
// (1, 0) and (6, 1).
class OfferTerritory : public OfferDrafting {
 protected:
  OfferTerritory() {
    // At this scale a hex counts as 100 sq km, so the eight border hexes read "800 sq km (8
    // hexes)".
    world.header.scale = 10.0f;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      HexCell& hex = *world.map.Cell(cell);
      // Cells are numbered row by row, so the remainder by the width is the column and the
      // quotient is the row.
      const uint32_t column = cell % world.map.Width(), row = cell / world.map.Width();
      hex.owner = static_cast<uint8_t>(row <= 2 ? kLocal : kPartner);
      hex.theatreArea = static_cast<uint8_t>(column >= 3 ? 9 : 5);
      // 0 means no named place. Clearing the whole map first leaves just the two names set below,
      // both on the player's land.
      hex.placeName = 0;
    }
    Cell(1, 0).placeName = 1;
    Cell(6, 1).placeName = 2;
    Region(kLocal).confirmed.capitalX = 1;
    Region(kLocal).confirmed.capitalY = 0;
    Region(kPartner).confirmed.capitalX = 6;
    Region(kPartner).confirmed.capitalY = 4;
  }
  // Takes map coordinates, not a cell number. The position must lie on the map, because the lookup
  // result is dereferenced unchecked.
  HexCell& Cell(int column, int row) { return *world.map.Cell(*world.map.CellIndexOf(PackHexPosition(column, row))); }
  // The hexes of rows `first`..`last` (columns `from`..`to`), the capital left out, and the corner,
  // whose position names no hex.
  std::vector<uint32_t> Hexes(int first, int last, int from = 0, int to = 7) const {
    // The condition in the loop drops (0, 0) and (1, 0), so rows 0 to 2 give 24 - 2 = 22 hexes.
    // The order is row by row, and the comparisons with the table depend on it.
    std::vector<uint32_t> hexes;
    for (int row = first; row <= last; ++row)
      for (int column = from; column <= to; ++column)
        if (row != 0 || column > 1) hexes.push_back(PackHexPosition(column, row));
    return hexes;
  }
};

TEST_F(OfferTerritory, TheFourItemsAreTheGiversLandWhereTheRegionsMeet) {
  // Territory items are numbered from 1 and the table from 0, hence the "- 1" in the lookups
  // below.
  const TerritoryTable table = FillTerritoryTable(world, kLocal, kPartner);
  EXPECT_EQ(table[territory_item::kBorder - 1], Hexes(2, 2)) << "next to the partner's land";
  EXPECT_EQ(table[territory_item::kBelt - 1], Hexes(0, 2)) << "three steps deep, the capital left out";
  std::vector<uint32_t> city = table[territory_item::kCity - 1];
  // One place and six neighbours make seven. The place at (6, 1) wins over the one at (1, 0), as
  // the partner's capital is at (6, 4). All its neighbours lie in rows 0 to 2, so none is lost to
  // the partner.
  ASSERT_EQ(city.size(), 7u) << "the named place nearer the partner's capital and its six neighbours";
  EXPECT_NE(std::find(city.begin(), city.end(), PackHexPosition(6, 1)), city.end());
  // The border is row 2, and columns 3 to 7 of it are in area 9, five hexes against three in area
  // 5. The item is then the player's whole share of that area: 5 columns x 3 rows = 15 hexes.
  EXPECT_EQ(table[territory_item::kProvince - 1], Hexes(0, 2, 3, 7)) << "area 9 holds five of the eight border hexes";
  EXPECT_TRUE(FillTerritoryTable(world, kLocal, 4)[0].empty()) << "a region without land meets nobody";

  // Drafted with its hexes; no longer a candidate; listed without worth; taken out with them.
  EXPECT_EQ(Candidates(offer_item_kind::kTerritory, 0), (std::vector<int32_t>{1, 2, 3, 4}));
  Put(offer->offered, offer_item_kind::kTerritory, territory_item::kBorder);
  EXPECT_EQ(offer->offered.hexes[0], Hexes(2, 2));
  // Bit n - 1 of the mask stands for item n, so the border item, number 1, sets bit 0.
  EXPECT_EQ(offer->offered.hexKindMask, 1u);
  EXPECT_EQ(offer->offered.stateFlags & offer_item_flags::kEmpty, 0u);
  EXPECT_FLOAT_EQ(offer->offered.value, 0.0f);
  EXPECT_EQ(Candidates(offer_item_kind::kTerritory, 0), (std::vector<int32_t>{2, 3, 4}));
  Coblistbox& items = List();
  FillOfferItemsList(ui, items, offer->offered);
  EXPECT_EQ(Texts(items), std::vector<std::string>{"Border hexes: 800 sq km (8 hexes)"});
  EXPECT_EQ(Kinds(items), std::vector<int32_t>{offer_row::kTerritory});
  // The row value is the item number, here 1 for the border, not its index in `hexes`.
  RemoveOfferItem(world, offer->offered, offer_row::kTerritory, BindingValue::Number(1), true);
  EXPECT_EQ(offer->offered.hexKindMask, 0u);
  EXPECT_TRUE(offer->offered.hexes[0].empty());
  EXPECT_NE(offer->offered.stateFlags & offer_item_flags::kEmpty, 0u);

  // Asked of the partner: its land next to the player's.
  EXPECT_EQ(Candidates(offer_item_kind::kTerritory, 1), (std::vector<int32_t>{1, 2, 4}))
      << "the partner names no place";
  // Side 1 makes the partner the giver, so the border is row 3, the partner's row touching the
  // player's row 2.
  GetOrCreateOfferItem(world, offer->requested, offer_item_kind::kTerritory, territory_item::kBorder, kPartner, 1, {},
                       true);
  EXPECT_EQ(offer->requested.hexes[0], Hexes(3, 3));
  GetOrCreateOfferItem(world, offer->requested, offer_item_kind::kTerritory, territory_item::kCity, kPartner, 1, {},
                       true);
  // The mask still shows the border item alone: the partner's land has no named place, so the city
  // item found no hexes and set no bit.
  EXPECT_EQ(offer->requested.hexKindMask, 1u) << "an item without hexes is not drafted";
}

TEST_F(OfferDrafting, ADoubleClickedTieBetweenTheTwoGoesIntoTheDraftToBeEnded) {
  Region(kPartner).working.treatySets[kTradePact].Add(kLocal);
  // A count of 0 is one payment, so ending this agreement is worth -1,500 below.
  AddPayment(0);
  auto& ties = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 22}, 0, 1275));
  ties.action = 1275;
  ties.flags = 0x200051;
  ties.BuildParts(100, 40);
  panel->RefreshObjectContent(&ties);
  // The loop below relies on these two rows, one treaty and one payment, so the test stops if they
  // are missing.
  ASSERT_EQ(Kinds(ties), (std::vector<int32_t>{offer_row::kTreaty, offer_row::kMoney}));

  // The next row is read after the double clicks, so the walk needs them to leave the rows of this
  // list in place.
  for (Cobjects* row = ties.FirstRow(); row != nullptr; row = row->NextSibling()) {
    // The current row is set by hand, because the double click is passed to the panel directly and
    // no mouse input selects a row first.
    ties.currentRow = row;
    panel->OnObjectDoubleClick(&ties);
    panel->OnObjectDoubleClick(&ties);  // twice, drafted once
  }
  EXPECT_EQ(offer->offered.treaties[kTradePact], kTreatyEnded);
  // A treaty binds both regions, so its end is drafted on both sides. The payment is ended only on
  // the side of the region that pays it.
  EXPECT_EQ(offer->requested.treaties[kTradePact], kTreatyEnded);
  ASSERT_EQ(offer->offered.trades.size(), 1u) << "the player pays it: the player's side ends it";
  EXPECT_EQ(offer->offered.trades.front()->rec.id, kPaymentId);
  EXPECT_FLOAT_EQ(offer->offered.value, -1500.0f);
  EXPECT_TRUE(offer->requested.trades.empty());
}

}  // namespace offer_drafting_test
