// The loans page, the loan editor's payment, the world market, the news and mail items, the options
// check boxes and the small region values: a table of display ids against the binding world, each
// row a set-up and what the object then shows. Then a loan taken by its command shows in the loans
// list with its amount and the due date its months give, and the day's mail lists in the mail popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "screens/display_call.h"
#include "screens/panel_services.h"
#include "screens/value_format.h"
#include "world/game_data_records.h"
#include "world/hex_position.h"
#include "world/loans.h"
#include "world/mapx_header.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace loan_news_display_test {

using namespace binding_world;

// Goes into the second of an object's four binding bytes, as in kNews, so the object reads
// ui.newsItem, which the fixture points at parts.news.
constexpr uint8_t kNewsItem = 13;  // value code: the interface's news item
// Loan rows bind this number as the object's value to find the loan; the "no such loan" row binds
// 5, which no loan here has.
constexpr uint32_t kLoanId = 77;
// Lies between the two treasuries the rows use: 3,000,000 covers it, 1,000,000 does not. Moving it
// outside that range breaks the 939 rows.
constexpr float kLoanAmount = 2'000'000.0f;
constexpr uint32_t kGridBit = 1u << 5;       // flag word 1: "ovshowgrid:"
constexpr uint32_t kResourcesBit = 1u << 7;  // flag word 1: "ovshowresources:"

// Adds to the binding world what these displays read: named texts, a prime rate, one open loan, a
// draft payment and a bound news item. The texts and options are shared by the whole process, so
// they are copied on entry and put back on exit; the world belongs to the test and needs no such
// care.
class LoanNewsDisplays : public BindingFixture {
 protected:
  // The member initializers copy the texts and options before the body changes them. Changing
  // either earlier would make the destructor restore the changed state and leak it into later
  // tests.
  LoanNewsDisplays() : savedTexts_(LocalTexts()), savedOptions_(Options()) {
    LocalizedTexts& t = LocalTexts();
    // Each entry carries its own index, so a row that expects "opinion 6" or "importance 4" checks
    // which step the display chose and not merely that it wrote something.
    for (int k = 0; k < 7; ++k) t.wmopinion[static_cast<size_t>(k)] = "opinion " + std::to_string(k);
    for (int k = 0; k < 5; ++k) t.ordimportance[static_cast<size_t>(k)] = "importance " + std::to_string(k);
    // These entries sit at the indexes the rows lead to: govType 2 gives "Republic", the bound
    // value 4 gives "Armour", and the draft payment's schedule kind gives "Monthly". An index
    // changed here must change in its row too.
    t.localwords[16] = "Me";
    t.govtype[2] = "Republic";
    t.payfrequency[3] = "Monthly";
    t.omncat[3] = "Economy";
    t.milselect[4] = "Armour";
    world.economy = std::make_unique<WorldEconomyTable>();
    // Together with the loan's rate of -0.01 this gives the 0.06 that row 941 expects: 0.05 -
    // (-0.01).
    world.economy->primeRate = 0.05f;
    CRegion& local = *world.localRegion;
    // The baseline in which a loan is offered and the borrowing limit is above zero. Rows lower
    // one value at a time, such as creditRating to 0.1, to see the offer disappear.
    local.gdp = 1e9f;
    local.creditRating = 1.0f;
    local.worldIntegrity = 1.0f;
    local.internationalStanding = 1.0f;
    local.treasury = 3e6f;

    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = 1;
    loan->rec.id = kLoanId;
    loan->rec.amount = kLoanAmount;
    // Negative on purpose: a negative rate is shown as prime less the rate, so the sign matters to
    // row 941.
    loan->rec.rate = -0.01f;
    // The loan keeps a day number, not a date. Row 943 turns it back into the text 6/15/2001.
    loan->rec.dueDay = static_cast<uint32_t>(DateFromYmd(2001, 6, 15).dayNumber);
    // The world owns the loan from here on and `loan` is empty, so the tests reach it by kLoanId.
    world.AddLoan(std::move(loan));

    // The payment of the loan editor is a CLoans record as well, but it lives in a draft offer and
    // not among the world's loans, so the loans list does not show it.
    auto payment = std::make_unique<CLoans>();
    payment->rec.scheduleKind = loan_schedule::kDayOfMonth;
    payment->rec.paymentsLeft = 12;
    // With 12 payments left this totals 60,000 for money. For product 2 at a price of 3 the same
    // quantity comes to 12 x 5,000 x 3 = 180,000.
    payment->rec.amount = 5000.0f;
    // Ownership passes to the draft offer. The open-ended row changes this payment through
    // trades[0], so it has to stay the first trade.
    ui.DraftOfferFor(0)->offered.trades.push_back(std::move(payment));

    // Objects bound through kNews and kUnit read these two pointers. Set-ups change the item and
    // the unit through them as well, so both must be set before a row's set-up runs.
    ui.newsItem = parts.news;
    ui.hoveredUnit = parts.enemyUnit;
  }
  // Runs after each row and each page test, passed or failed, so a set-up may change the texts or
  // options without undoing it.
  ~LoanNewsDisplays() override {
    LocalTexts() = savedTexts_;
    Options() = savedOptions_;
  }

  // An object of display id `display`, refreshed once.
  Cobjects& Refreshed(uint16_t type, std::array<uint8_t, 4> bytes, int32_t value, int32_t display) {
    Cobjects& object = Add(type, bytes, value, display);
    // The number format and the length are set before the refresh, because the refresh writes the
    // text with them. Formatted uses the same two settings, or its strings would not compare
    // equal.
    if (type == gui_type::kString) {
      auto& text = static_cast<Cobstring&>(object);
      text.dataFormat = display_format::kTwoDecimals;
      text.text.length = 60;
    }
    panel->RefreshObjectContent(&object);
    return object;
  }
  // What a text of that format shows for a value, as the common tail writes it.
  std::string Formatted(int32_t integer, float real) {
    // A throwaway text object that is formatted directly and not refreshed, so its display id 0
    // plays no part. Expected numbers thus pass through the same formatter as the display's own,
    // and the rows need not spell out separators or decimals.
    auto& scratch = static_cast<Cobstring&>(Add(gui_type::kString, {}, 0, 0));
    scratch.dataFormat = display_format::kTwoDecimals;
    scratch.text.length = 60;
    FormatValueWithUnit(scratch, integer, real, nullptr, false);
    return scratch.GetText();
  }

 private:
  LocalizedTexts savedTexts_;
  GameOptions savedOptions_;
};

// One display check. The optional columns are filled by position and those left out at the end
// stay empty, which means unchecked. A row that checks only `integer`, the seventh optional, must
// therefore write six std::nullopt before it.
struct Row {
  const char* what;
  int32_t display;
  uint16_t type;
  std::array<uint8_t, 4> bytes;
  int32_t value;
  // Runs on a freshly built fixture before the object is added and refreshed, so it changes the
  // state the display then reads.
  std::function<void(CWorld&, CGameInterface&)> setUp;
  std::optional<std::string> text;  // none: the text is not checked
  std::optional<float> real;        // a float handed to the tail, as the text's format shows it
  std::optional<bool> visible;
  std::optional<bool> checked;
  std::optional<bool> disabled;
  std::optional<int16_t> frame;
  std::optional<int32_t> integer;  // an integer handed to the tail, as the text's format shows it
  std::optional<bool> dimmed;
};

// Failures name the row by what it shows.
void PrintTo(const Row& row, std::ostream* out) { *out << row.display << ": " << row.what; }

// For rows that check the fixture's state just as the constructor left it.
void Nothing(CWorld&, CGameInterface&) {}
// The fixture's item starts out fresh, which row 999 shows as a message still being written.
// Clearing the flag makes it a delivered one.
void Delivered(CWorld&, CGameInterface& ui) { ui.newsItem->rec.flags &= ~news_flags::kFresh; }
// Fills the text column with a string to be matched exactly, unlike `real` and `integer`, which
// are compared after formatting.
std::optional<std::string> Fixed(std::string text) { return text; }

constexpr uint16_t kText = gui_type::kString;
constexpr uint16_t kPicture = gui_type::kDdBitmap;
// With four zero bytes the object takes the row's own value and the player's region.
constexpr std::array<uint8_t, 4> kLocal{};
constexpr std::array<uint8_t, 4> kNews{0, kNewsItem, 0, 0};
constexpr uint8_t kHoveredUnit = 8;  // value code: the unit under the pointer
constexpr std::array<uint8_t, 4> kUnit{0, kHoveredUnit, 0, 0};
// The fourth byte names the slot. The lit row sets slotHasRow[5], so the two numbers must stay the
// same.
constexpr std::array<uint8_t, 4> kPickSlot{0, 0, 0, 5};
// The second byte makes the object read a slot and the fourth says which one, so these rows ignore
// their own value and use slotValues[6].
constexpr std::array<uint8_t, 4> kHexInSlot{0, 1, 0, 6};  // the value: binding slot 6's, a hex position

// The hex the panel binds: the selected one.
std::function<void(CWorld&, CGameInterface&)> OnHex(uint32_t cell) {
  // Captures the cell number by value and looks the cell up only when the row runs. A pointer
  // taken while the table is built would have no world to point into.
  return [cell](CWorld& w, CGameInterface& ui) { ui.selectedHexCell = w.map.Cell(cell); };
}

// The hovered unit at (column, row) bound for another place, on an 8 by 6 map of those flags whose
// hexes measure 10 units.
std::function<void(CWorld&, CGameInterface&)> Route(int x1, int y1, int x2, int y2, uint32_t mapFlags) {
  // Copies its arguments, since the set-up runs long after Route has returned. Allocating the map
  // afresh lets each row choose whether columns wrap.
  return [=](CWorld& w, CGameInterface& ui) {
    w.map.Allocate(8, 6, mapFlags);
    // Turns steps into the expected distance. From column 0 to 7 of 8 columns it is one step round
    // a wrapping map, so 10, and seven steps across one that does not wrap, so 70.
    w.header.hexSize = 10;
    // The parity of the column matters to the route: from (2,2), the hex (3,1) is one step away
    // and expects 10, while (3,3) takes two and expects 20.
    ui.hoveredUnit->rec.column = static_cast<int16_t>(x1);
    ui.hoveredUnit->rec.row = static_cast<int16_t>(y1);
    // Word 3 of the working orders holds the destination packed into one number. Zero there means
    // no destination, for which row 957 expects a distance of 0.
    ui.hoveredUnit->rec.workingOrders.word[3] = PackHexPosition(x2, y2);
  };
}

// Working order words 12 and 15 of the hovered unit.
std::function<void(CWorld&, CGameInterface&)> Orders(uint32_t word12, uint32_t word15) {
  // Sets the working orders and leaves the confirmed ones alone. Rows on a confirmed halt write
  // confirmedOrders themselves, so the two kinds of row do not disturb each other.
  return [word12, word15](CWorld&, CGameInterface& ui) {
    // The rows test bits 30 and 31 of this word: 1u << 31 sets the upper one, 3u << 30 sets both.
    // With 0x2 in word 15, both bits together hide 1212 but show 1214.
    ui.hoveredUnit->rec.workingOrders.word[12] = word12;
    ui.hoveredUnit->rec.workingOrders.word[15] = word15;
  };
}

// The table is built before a fixture exists, so whatever needs the world or the interface has to
// wait inside a set-up. The order of the rows counts too, since the test names carry the index.
std::vector<Row> Rows() {
  return {
      // Loans.
      {"a loan is offered", 938, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, true},
      {"no loan to a poor credit", 938, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->creditRating = 0.1f; }, std::nullopt, std::nullopt, false},
      {"no loan in a debt-free game", 938, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.sessionSettings.setupFlags |= session_setup::kDebtFree; }, std::nullopt,
       std::nullopt, false},
      {"the treasury covers the loan", 939, kText, kLocal, kLoanId, Nothing, std::nullopt, std::nullopt, true},
      {"the treasury falls short", 939, kText, kLocal, kLoanId,
       [](CWorld& w, CGameInterface&) { w.localRegion->treasury = 1e6f; }, std::nullopt, std::nullopt, false},
      {"no such loan", 939, kText, kLocal, 5, Nothing, std::nullopt, std::nullopt, false},
      {"a rate below prime shows as prime less it", 941, kText, kLocal, kLoanId, Nothing, std::nullopt, 0.06f},
      {"the amount owed", 942, kText, kLocal, kLoanId, Nothing, std::nullopt, kLoanAmount},
      {"the due date", 943, kText, kLocal, kLoanId, Nothing, Fixed("6/15/2001")},
      // Fixed values: zero, the bound number as a frame or as the object's value.
      {"zero", 951, kText, kLocal, 4, Nothing, std::nullopt, 0.0f},
      {"zero", 971, kText, kLocal, 4, Nothing, std::nullopt, 0.0f},
      {"zero", 981, kText, kLocal, 4, Nothing, std::nullopt, 0.0f},
      {"zero", 983, kText, kLocal, 4, Nothing, std::nullopt, 0.0f},
      {"frame by value", 1067, kPicture, kLocal, 3, Nothing, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, 3},
      {"frame by value", 1186, kPicture, kLocal, 5, Nothing, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, 5},
      {"the value, on", 991, kText, kLocal, 3, Nothing, std::nullopt, std::nullopt, std::nullopt, true},
      {"the value 0, off", 991, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, std::nullopt, false},
      {"at peace", 945, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, false},
      {"at war", 945, kText, kLocal, 0, [](CWorld& w, CGameInterface&) { w.localRegion->confirmed.warSet.Add(2); },
       std::nullopt, std::nullopt, true},
      // The world market.
      {"high integrity: the best opinion", 992, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->worldIntegrity = 0.8f; }, Fixed("opinion 6")},
      {"negative integrity: the worst", 992, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->worldIntegrity = -0.3f; }, Fixed("opinion 0")},
      {"integrity rounds to its step", 992, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->worldIntegrity = 0.3f; }, Fixed("opinion 2")},
      {"members among the active regions", 995, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) {
         // Three regions are made members in their working state, and region 4 is then eliminated,
         // so the expected count is 2 and not 3.
         w.PlayerRegion(1)->working.stateFlags |= state_flags::kWorldMarketMember;
         w.PlayerRegion(3)->working.stateFlags |= state_flags::kWorldMarketMember;
         w.PlayerRegion(4)->working.stateFlags |= state_flags::kWorldMarketMember;
         w.PlayerRegion(4)->status = region_status::kEliminated;
       },
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2},
      {"a confirmed member", 998, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->confirmed.stateFlags |= state_flags::kWorldMarketMember; },
       std::nullopt, std::nullopt, std::nullopt, true},
      {"only a working member", 998, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { w.localRegion->working.stateFlags |= state_flags::kWorldMarketMember; },
       std::nullopt, std::nullopt, std::nullopt, false},
      // News items.
      {"a message being written", 999, kText, kNews, 0, Nothing, std::nullopt, std::nullopt, false},
      {"a delivered item", 999, kText, kNews, 0, Delivered, std::nullopt, std::nullopt, true},
      {"no item bound", 999, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, false},
      {"news from another region", 1004, kText, kNews, 0, Nothing, std::nullopt, std::nullopt, true},
      {"the headline, marked while delivered", 1008, kText, kNews, 0, Delivered,
       Fixed("Borrowen and Corvale sign a pact"), std::nullopt, std::nullopt, std::nullopt, true},
      {"recipients of another's item", 1006, kText, kNews, 0,
       [](CWorld&, CGameInterface& ui) {
         Delivered(*ui.world, ui);
         // The recipients are a bit set in which bit n stands for region n: bit 3 is region 3,
         // hence "Corvale".
         ui.newsItem->rec.recipients[0][0] = 1u << 3;
       },
       Fixed("Corvale")},
      {"the player's own item names him", 1006, kText, kNews, 0,
       [](CWorld&, CGameInterface& ui) {
         Delivered(*ui.world, ui);
         // Region 1 is the player's, so this turns the same item into his own and the name gives
         // way to localwords[16], "Me".
         ui.newsItem->rec.sourceRegion = 1;
       },
       Fixed("Me")},
      {"own delivered item", 1207, kText, kNews, 0,
       [](CWorld&, CGameInterface& ui) {
         Delivered(*ui.world, ui);
         // The row needs both conditions. The row after it delivers the same item but leaves the
         // source with another region, and the mark stays hidden.
         ui.newsItem->rec.sourceRegion = 1;
       },
       std::nullopt, std::nullopt, true},
      {"another's item is not the player's", 1207, kText, kNews, 0, Delivered, std::nullopt, std::nullopt, false},
      {"a button's answer in words", 1012, kText, kNews, 1,
       [](CWorld& w, CGameInterface&) {
         // Takes two steps to follow: the row's value 1 picks bytes52[1], and the 13 stored there
         // picks the entry of emailresponses. Event 12 is the one the fixture's news item belongs
         // to.
         w.eventDefinitions[12]->bytes52[1] = 13;
         LocalTexts().emailresponses[13] = "We decline";
       },
       Fixed("We decline")},
      {"a reply button with an answer", 1118, kText, kNews, 1,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->bytes52[1] = 13; }, std::nullopt, std::nullopt, true},
      {"a reply button without one", 1118, kText, kNews, 2,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->bytes52[2] = 0; }, std::nullopt, std::nullopt, false},
      {"the addressee's answer on another's item", 1118, kText, kNews, 1,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->bytes52[1] = 55; }, std::nullopt, std::nullopt, true},
      {"the addressee's answer is not the sender's", 1118, kText, kNews, 1,
       [](CWorld& w, CGameInterface& ui) {
         // The same byte shows the button in the row before. Here only the source region differs,
         // which proves that the answer depends on who sent the item.
         w.eventDefinitions[12]->bytes52[1] = 55;
         ui.newsItem->rec.sourceRegion = 1;
       },
       std::nullopt, std::nullopt, false},
      {"importance 50 is the third step", 1083, kPicture, kNews, 0,
       [](CWorld&, CGameInterface& ui) { ui.newsItem->rec.importance = 50; }, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, 2},
      {"importance above 66 is the last step", 1092, kText, kNews, 0,
       [](CWorld&, CGameInterface& ui) { ui.newsItem->rec.importance = 200; }, Fixed("importance 4")},
      {"an event without a category", 1014, kPicture, kNews, 0, Nothing, std::nullopt, std::nullopt, false},
      {"the event's category", 1014, kPicture, kNews, 0,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->category = 3; }, std::nullopt, std::nullopt, true,
       std::nullopt, std::nullopt, 3},
      {"kept news", 1064, kText, kNews, 0,
       [](CWorld&, CGameInterface& ui) { ui.newsItem->rec.flags |= news_flags::kNeverExpires; }, std::nullopt,
       std::nullopt, std::nullopt, true},
      {"an event of one side", 1189, kText, kNews, 0,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->eventFlags = 0x1; }, std::nullopt, std::nullopt, true,
       true},
      {"no item, no event", 1189, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, false, false},
      {"an event of both sides", 1189, kText, kNews, 0,
       [](CWorld& w, CGameInterface&) { w.eventDefinitions[12]->eventFlags = 0x3; }, std::nullopt, std::nullopt, true,
       false},
      // The loan editor's payment.
      {"payments left", 1127, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, 12},
      {"how often", 1137, kText, kLocal, 0, Nothing, Fixed("Monthly")},
      {"paid more than once", 1128, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, true},
      {"has payments", 1138, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, true},
      {"twelve payments of money", 1130, kText, kLocal, 11, Nothing, std::nullopt, 60'000.0f},
      {"twelve payments of product 2 at the player's price", 1130, kText, kLocal, 2,
       [](CWorld& w, CGameInterface&) { w.localRegion->productRows[2].word[product_row::kPrice] = 3.0f; }, std::nullopt,
       180'000.0f},
      {"an open-ended payment counts once", 1130, kText, kLocal, 11,
       [](CWorld&, CGameInterface& ui) { ui.DraftOfferFor(0)->offered.trades[0]->rec.paymentsLeft = 0; }, std::nullopt,
       5'000.0f},
      // Options and small values.
      {"the grid switch on", 1165, kText, kLocal, 0,
       [](CWorld&, CGameInterface&) { Options().flagWords[1] |= kGridBit; }, std::nullopt, std::nullopt, std::nullopt,
       true},
      {"the grid switch off", 1165, kText, kLocal, 0,
       [](CWorld&, CGameInterface&) { Options().flagWords[1] &= ~kGridBit; }, std::nullopt, std::nullopt, std::nullopt,
       false},
      {"the resources of product 2 show", 1153, kText, kLocal, 2,
       [](CWorld&, CGameInterface& ui) {
         Options().flagWords[1] |= kResourcesBit;
         // The selector counts one above the product: 3 stands for product 2, the row's value.
         ui.Gui().mapView.overlaySelectors.selectedResource = 3;
       },
       std::nullopt, std::nullopt, std::nullopt, true},
      {"resources hidden", 1153, kText, kLocal, 2,
       [](CWorld&, CGameInterface& ui) {
         // The selector still names product 2, so only the cleared switch can turn the box off.
         Options().flagWords[1] &= ~kResourcesBit;
         ui.Gui().mapView.overlaySelectors.selectedResource = 3;
       },
       std::nullopt, std::nullopt, std::nullopt, false},
      {"the government's name", 1076, kText, kLocal, 0, [](CWorld& w, CGameInterface&) { w.localRegion->govType = 2; },
       Fixed("Republic")},
      {"the scenario's name", 1070, kText, kLocal, 0,
       [](CWorld& w, CGameInterface&) { std::strcpy(w.gameState.scenarioName, "Northern Front"); },
       Fixed("Northern Front")},
      {"a selection kind's name", 1187, kText, kLocal, 4, Nothing, Fixed("Armour")},
      {"an agreed treaty's description", 1124, gui_type::kWordList, kLocal, 1005,
       [](CWorld& w, CGameInterface&) { w.treaties[5].secondText = "Open borders"; }, Fixed("Open borders")},
      {"always hidden", 975, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, false},
      {"dimmed without a pick in its slot", 1192, kText, kPickSlot, 0, Nothing, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
      {"lit with a pick in its slot", 1192, kText, kPickSlot, 0,
       [](CWorld&, CGameInterface& ui) { ui.slotHasRow[5] = 1; }, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
      // The hex's units: region 2's structure stands on the enemy hex; the local hex holds only units.
      {"a structure on the hex", 1223, kText, kLocal, 0, OnHex(kEnemyHex), std::nullopt, std::nullopt, true},
      {"units but no structure", 1223, kText, kLocal, 0, OnHex(kLocalHex), std::nullopt, std::nullopt, false},
      {"a structure of no naval type", 1222, kText, kLocal, 0, OnHex(kEnemyHex), std::nullopt, std::nullopt, false},
      {"the place with its one category", 1022, kText, kLocal, 0, OnHex(kEnemyHex), Fixed("X:004 Y:002 (1)")},
      {"the place alone", 1022, kText, kLocal, 0, OnHex(kLocalHex), Fixed("X:001 Y:001")},
      {"a naval structure", 1222, kText, kLocal, 0,
       [](CWorld& w, CGameInterface& ui) {
         // OnHex returns a set-up, which is called at once so that this row can add its own
         // changes after it.
         OnHex(kEnemyHex)(w, ui);
         // On this same hex the earlier 1222 row hides, because the structure's type lacks these
         // settings. They change the type and not the single unit, which is enough since the world
         // is rebuilt for the next row.
         w.unitTypes[kStructureType].typeFlags |= 0x10;
         w.unitTypes[kStructureType].kindByte = 1;
       },
       std::nullopt, std::nullopt, true},
      // The way to the destination, in hexes of 10 units.
      {"the short way round a wrapping map", 957, kText, kUnit, 0, Route(0, 2, 7, 2, map_flags::kWrapColumns),
       std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, 10},
      {"the long way on a map that does not wrap", 957, kText, kUnit, 0, Route(0, 2, 7, 2, 0), std::nullopt,
       std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, 70},
      {"an even column to the odd one below", 957, kText, kUnit, 0, Route(2, 2, 3, 3, 0), std::nullopt, std::nullopt,
       true, std::nullopt, std::nullopt, std::nullopt, 20},
      {"an even column to the odd one beside", 957, kText, kUnit, 0, Route(2, 2, 3, 1, 0), std::nullopt, std::nullopt,
       true, std::nullopt, std::nullopt, std::nullopt, 10},
      {"no destination", 957, kText, kUnit, 0,
       [](CWorld&, CGameInterface& ui) { ui.hoveredUnit->rec.workingOrders.word[3] = 0; }, std::nullopt, std::nullopt,
       true, std::nullopt, std::nullopt, std::nullopt, 0},
      {"the bound unit shows on its hex", 1211, kText, kUnit, 0, Nothing, std::nullopt, std::nullopt, true},
      {"not while its halt is confirmed", 1211, kText, kUnit, 0,
       [](CWorld&, CGameInterface& ui) { ui.hoveredUnit->rec.confirmedOrders.word[15] = 0x2; }, std::nullopt,
       std::nullopt, false},
      {"nor as a facility", 1211, kText, kUnit, 0,
       [](CWorld&, CGameInterface& ui) { ui.hoveredUnit->rec.category = 6; }, std::nullopt, std::nullopt, false},
      {"the class of the unit waiting on the slot's hex", 1224, kPicture, kHexInSlot, 0,
       [](CWorld& w, CGameInterface& ui) {
         // The slot holds a packed column and row, not a cell number, so (1, 1) has to go through
         // PackHexPosition.
         ui.slotValues[6] = BindingValue::Number(static_cast<int32_t>(PackHexPosition(1, 1)));
         // This bit in the confirmed orders is what makes the unit count as waiting. The next row
         // leaves it out with the same slot value and finds nobody there.
         ui.hoveredUnit->rec.confirmedOrders.word[15] = 0x2;
         // The class index becomes the frame of the picture, so the row expects frame 4.
         w.unitTypes[kTankType].classIndex = 4;
       },
       std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, 4},
      {"no unit waits there", 1224, kPicture, kHexInSlot, 0,
       [](CWorld&, CGameInterface& ui) {
         ui.slotValues[6] = BindingValue::Number(static_cast<int32_t>(PackHexPosition(1, 1)));
       },
       std::nullopt, std::nullopt, false},
      // The unit's order marks.
      {"no unit, no order mark", 1210, kText, kLocal, 0, Nothing, std::nullopt, std::nullopt, false},
      {"mode bit 30", 1213, kText, kUnit, 0, Orders(1u << 30, 0), std::nullopt, std::nullopt, true},
      {"no mode bit 30", 1213, kText, kUnit, 0, Orders(1u << 29, 0), std::nullopt, std::nullopt, false},
      {"held with its mode set", 1212, kText, kUnit, 0, Orders(1u << 31, 0x2), std::nullopt, std::nullopt, true},
      {"held with mode bit 30 too", 1212, kText, kUnit, 0, Orders(3u << 30, 0x2), std::nullopt, std::nullopt, false},
      {"1214 takes bit 30 as well", 1214, kText, kUnit, 0, Orders(3u << 30, 0x2), std::nullopt, std::nullopt, true},
  };
}

// Each row gets a new fixture, so the changes of one set-up do not reach the next row.
class LoanNewsTable : public LoanNewsDisplays, public ::testing::WithParamInterface<Row> {};

TEST_P(LoanNewsTable, ShowsItsValue) {
  const Row& row = GetParam();
  // Has to come before the object is refreshed: the display reads the world once, in that refresh,
  // and later changes would not show.
  row.setUp(world, ui);
  Cobjects& object = Refreshed(row.type, row.bytes, row.value, row.display);
  // Null for pictures and word lists. The `real` and `integer` checks use it without a test, so a
  // row may fill those columns only for a kString object.
  const auto* text = dynamic_cast<Cobstring*>(&object);
  if (row.text) {
    // A word list keeps its words in its own member and is not a Cobstring, so it is tried first.
    // Row 1124 takes this way.
    const auto* words = dynamic_cast<Cobwordlist*>(&object);
    EXPECT_EQ(words != nullptr ? words->text : text->GetText(), *row.text);
  }
  if (row.real) {
    // Comparing formatted texts keeps tiny float differences, as in 0.05 + 0.01, from failing the
    // row.
    EXPECT_EQ(text->GetText(), Formatted(kNoInteger, *row.real));
  }
  if (row.integer) {
    EXPECT_EQ(text->GetText(), Formatted(*row.integer, kNoFloat));
  }
  if (row.visible) {
    // The state bit says hidden while the column says visible, hence the comparison with 0.
    EXPECT_EQ((object.state & object_state::kHidden) == 0, *row.visible);
  }
  if (row.checked) {
    EXPECT_EQ((object.state & object_state::kOn) != 0, *row.checked);
  }
  if (row.disabled) {
    EXPECT_EQ((object.state & object_state::kDisabled) != 0, *row.disabled);
  }
  if (row.dimmed) {
    EXPECT_EQ((object.state & object_state::kDimmed) != 0, *row.dimmed);
  }
  if (row.frame) {
    // The cast is unchecked, so a row may give a frame only together with kPicture.
    EXPECT_EQ(static_cast<Cobddbitmap&>(object).currentFrame, *row.frame);
  }
}

INSTANTIATE_TEST_SUITE_P(DisplayIds, LoanNewsTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // Display ids repeat, so the index keeps the names unique, as gtest
                           // demands: the first two rows become id938_0 and id938_1. Inserting a
                           // row renumbers those after it.
                           return "id" + std::to_string(info.param.display) + "_" + std::to_string(info.index);
                         });

}  // namespace loan_news_display_test

namespace loan_news_display_test {

// For tests that need several objects or several steps, which a single table row cannot express.
// They start from the same loan, payment and news item.
class LoanNewsPages : public LoanNewsDisplays {
 protected:
  // A list of display id `display` whose rows show a template screen, refreshed once.
  Coblistbox& RefreshedList(int32_t display) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {}, 0, display));
    // The list is given a plain pointer to this screen, so the fixture keeps it alive after the
    // function returns.
    row_ = std::make_unique<CHap>(screens, "ROW");
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, 10};
    top->owner.hap = row_.get();
    row_->SetRoot(top);
    // Set before the refresh, because the refresh fills the list and its rows take this screen.
    list.rowTemplate = row_.get();
    panel->RefreshObjectContent(&list);
    return list;
  }
  // Returns the bound values in the order shown. Comparing whole vectors checks both what is
  // listed and that nothing else is.
  static std::vector<BindingValue> RowValues(const Coblistbox& list) {
    std::vector<BindingValue> values;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      values.push_back(row->BoundValue());
    return values;
  }
  // Like Refreshed for a text, but with the format chosen by the caller: amounts need two
  // decimals, while the due date is read with format 0.
  std::string TextOf(int32_t display, int32_t value, int32_t format) {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {}, value, display));
    text.dataFormat = format;
    text.text.length = 60;
    panel->RefreshObjectContent(&text);
    return text.GetText();
  }

 private:
  std::unique_ptr<CHap> row_;
};

TEST_F(LoanNewsPages, ALoanTakenShowsInTheLoansListWithItsAmountAndTheDueDateOfItsMonths) {
  constexpr uint32_t kTaken = 0x501;
  CRegion& local = *world.localRegion;
  // The term is counted from the current day, so it is fixed before the loan is taken.
  world.gameState.currentDay = static_cast<uint32_t>(DateFromYmd(2000, 3, 1).dayNumber);
  // Read before the loan is taken, because the new loan is expected to show this very amount.
  const float limit = local.GetBorrowingLimit();
  ASSERT_GT(limit, 0.0f);
  // Only the fixture's open loan is listed at first; the payment in the draft offer is not.
  EXPECT_EQ(RowValues(RefreshedList(940)), std::vector<BindingValue>{BindingValue::Number(kLoanId)});

  // The command's two passes: at once on this machine, then confirmed at its tick.
  local.TakeLoan(world, false, kTaken, 18);
  // Uses the same id as the first pass. The two rows expected below, and not three, show that
  // confirming the loan does not add it again.
  local.TakeLoan(world, true, kTaken, 18);

  const std::vector<BindingValue> rows = RowValues(RefreshedList(940));
  EXPECT_EQ(rows.size(), 2u);
  // Searched for and not compared by position, so the test does not depend on where the list puts
  // the new loan.
  EXPECT_NE(std::find(rows.begin(), rows.end(), BindingValue::Number(kTaken)), rows.end());
  EXPECT_EQ(TextOf(942, kTaken, display_format::kTwoDecimals), Formatted(kNoInteger, limit));
  // Twelve months lead to 1 March 2001 and the other six to 1 September 2001.
  EXPECT_EQ(TextOf(943, kTaken, 0), "9/1/2001") << "18 months from 1 March 2000";
}

TEST_F(LoanNewsPages, TheMailPopupListsTheDaysMailNamingThePlayerAndShowsItsText) {
  Options().showLevels = {0, 0, 0, 0};
  // Set on the definition that both messages share through event 12, so they differ in the regions
  // they name and not in how they are delivered.
  world.eventDefinitions[12]->deliveryFlags = event_delivery::kSecondKind;
  CNewsList& mail = *parts.news;
  mail.rec.flags &= ~news_flags::kFresh;
  mail.rec.parameters[0] = 1;  // names the player's region beside Corvale
  auto other = std::make_unique<CNewsList>(2);
  other->rec.eventId = 12;
  // Regions 2 and 3, neither of them the player's, so this message must stay off the list.
  other->rec.parameters[0] = 2;
  other->rec.parameters[1] = 3;
  other->composedText = "Borrowen and Corvale trade";
  // Goes into the same news list as the fixture's item and is owned by it from here on.
  world.news.LinkAtHead(1, std::move(other));

  EXPECT_EQ(RowValues(RefreshedList(1057)), std::vector<BindingValue>{BindingValue::Reference(&mail)});

  // Bound to ui.newsItem, which the fixture points at the same `mail`, so the body must show its
  // composed text.
  auto& body = static_cast<Cobwordlist&>(Add(gui_type::kWordList, {0, kNewsItem, 0, 0}, 0, 1011));
  panel->RefreshObjectContent(&body);
  EXPECT_EQ(body.text, mail.composedText);
  EXPECT_TRUE(body.state & object_state::kDisabled) << "a delivered message";
}

}  // namespace loan_news_display_test

namespace loan_news_display_test {

// 976 lists the player's units of the chosen branch on the map; binding slot 96 keeps it to the
// selected hex.
TEST_F(LoanNewsPages, TheBranchsFieldListListsThePlayersUnitsOnTheMap) {
  // Slot 96 is untouched here, so the list is not limited to a hex.
  EXPECT_EQ(RowValues(RefreshedList(976)), std::vector<BindingValue>{BindingValue::Reference(parts.orphanUnit)});
  ui.slotValues[96] = BindingValue::Number(1);
  ui.selectedHexCell = world.map.Cell(kLocalHex);
  // An empty list still has one row for its text, and that row carries the value -1, so the result
  // is one element and not an empty vector.
  EXPECT_EQ(RowValues(RefreshedList(976)), std::vector<BindingValue>{BindingValue::Number(-1)})
      << "only the empty list's row: none of the player's units stands on the selected hex";
}

}  // namespace loan_news_display_test

namespace loan_news_display_test {

// The mail popup's slot keeps the message picked; once the message expired and was freed, its
// objects read nothing of it.
TEST_F(LoanNewsPages, AMessageFreedSinceItWasPickedIsNotRead) {
  auto item = std::make_unique<CNewsList>(2);
  item->rec.eventId = 12;
  item->composedText = "Old terms";
  // The world owns the message; `picked` is a plain pointer kept for the slot and for the removal.
  CNewsList* picked = world.news.LinkAtHead(1, std::move(item));
  constexpr uint8_t kMailSlot = 40;
  ui.slotValues[kMailSlot] = BindingValue::Reference(picked);
  auto& headline = static_cast<Cobstring&>(Add(gui_type::kString, {0, 1, 0, kMailSlot}, 0, 1008));
  headline.text.length = 60;
  panel->RefreshObjectContent(&headline);
  // Shows that the object does read the message through the slot. Without this the empty text
  // expected at the end would prove nothing.
  EXPECT_EQ(headline.GetText(), "Old terms");

  // Frees the message while the slot still refers to it. From here on `picked` must not be
  // followed.
  ASSERT_TRUE(world.news.Remove(1, picked));
  // Empties the text by hand, since a refresh that writes nothing would leave "Old terms"
  // standing. Any text after the refresh must then have come from the freed message.
  headline.SetText("", false);
  auto& delivered = Add(gui_type::kString, {0, 1, 0, kMailSlot}, 0, 999);
  panel->RefreshObjectContent(&headline);
  panel->RefreshObjectContent(&delivered);
  EXPECT_EQ(headline.GetText(), "");
  // The same outcome as for an object without a news item: 999 is hidden.
  EXPECT_TRUE(delivered.state & object_state::kHidden);
}

}  // namespace loan_news_display_test
