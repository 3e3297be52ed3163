// The diplomacy popup "POP_DIP": the nation the player deals with and the tension between them,
// the treaties and agreements that bind the two, the offer being drafted (what the player gives, in
// "POP_DIP_OFR", and what the player asks for, in "POP_DIP_REQ", the same lists opened for either
// side), and the news of the player's region with the answers to an offer received. The rows of the
// news list show "POP_DIP_NEWS".
#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

// Action ids of the drafting and the answers.
namespace act {
inline constexpr int32_t kStepFocusRegion = 1281, kSendOffer = 871, kRemoveItem = 867, kClearSide = 868,
                         kAnswerNews = 1139, kEvenOut = 1440, kMoneyToAgree = 1995, kSideMayBeEmpty = 1282;
inline constexpr int32_t kPickTreaty = 1093, kPickTrade = 1095, kPickTechnology = 1096, kPickUnit = 1098,
                         kPickTerritory = 1122, kPickItem = 865, kEndTie = 1275;
}  // namespace act

// Display ids of the popup.
namespace shown {
inline constexpr int32_t kTreaties = 1093, kTrades = 1095, kTechnologies = 1096, kUnits = 1098, kTerritory = 1122,
                         kItems = 865, kBinding = 1275, kRelationTension = 1732, kItemsWorth = 1285, kDaysOpen = 1278,
                         kNews = 159, kNewsText = 205, kSideMayBeEmpty = 1282;
}  // namespace shown

// The binding slots of the popup's picks (the buttons beside a list read the same slot).
namespace pick {
inline constexpr uint8_t kBinding = 30, kTreaty = 31, kTrade = 32, kTechnology = 33, kUnit = 34, kItem = 35, kNews = 36,
                         kTerritory = 37;
}

constexpr uint8_t kFocusRegionCode = 1;    // region byte: the focus region
constexpr uint8_t kLocalRegionValue = 10;  // value byte: the local region's number
constexpr uint8_t kSelectedNews = 14;      // value byte: the news item picked
constexpr uint8_t kRowValue = 'c';         // value byte of a row screen: the row's value
constexpr int32_t kColumnWidth = 236, kColumnGap = 10, kColumnTop = 104, kColumnHeight = 476;

Cell Column(int index) { return At(16 + index * (kColumnWidth + kColumnGap), kColumnTop, kColumnWidth, kColumnHeight); }

Coblistbox& PickList(ScreenBuilder& s, Cobjects& parent, const char* name, Cell rect, int32_t display, int32_t action,
                     uint8_t slot, const char* toolTip) {
  Coblistbox& list = s.List(parent, name, rect, display, action);
  list.udefxc[binding::kSlotByte] = slot;
  list.flags |= list_box_flags::kRadioList;
  list.SetToolTip(toolTip, 0);
  return list;
}

void Caption(ScreenBuilder& s, Cobjects& parent, const char* name, int32_t y, const char* text) {
  s.Text(parent, name, At(8, y, kColumnWidth - 16, 16), style::kSmallText, text);
}

// One side of the draft: what may still go in, by kind, and what is in, with its worth.
void SideScreen(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* heading,
                int32_t side) {
  ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, kColumnWidth, kColumnHeight), style::kPanel);
  Cobjects& root = s.root();
  s.Text(root, "Head", At(0, 8, kColumnWidth, 22), style::kHeading, heading, kJustCentre);
  constexpr int32_t kListX = 8, kListWidth = kColumnWidth - 16;
  Caption(s, root, "TreatyCap", 34, "Treaties");
  PickList(s, root, "Treaties", At(kListX, 50, kListWidth, 52), shown::kTreaties, act::kPickTreaty, pick::kTreaty,
           "Double-click a treaty to put it into the offer");
  Caption(s, root, "TradeCap", 104, "Money and goods");
  PickList(s, root, "Trades", At(kListX, 120, kListWidth, 44), shown::kTrades, act::kPickTrade, pick::kTrade,
           "Double-click to put a payment into the offer");
  Caption(s, root, "TechCap", 166, "Technologies");
  PickList(s, root, "Techs", At(kListX, 182, kListWidth, 36), shown::kTechnologies, act::kPickTechnology,
           pick::kTechnology, "Double-click a technology to put it into the offer");
  Caption(s, root, "UnitCap", 220, "Units");
  PickList(s, root, "Units", At(kListX, 236, kListWidth, 36), shown::kUnits, act::kPickUnit, pick::kUnit,
           "Double-click a unit to put it into the offer");
  Caption(s, root, "LandCap", 274, "Territory");
  PickList(s, root, "Land", At(kListX, 290, kListWidth, 44), shown::kTerritory, act::kPickTerritory, pick::kTerritory,
           "Double-click to put the land into the offer");
  s.Text(root, "ItemCap", At(8, 338, kListWidth / 2, 16), style::kSmallText, "In the offer");
  // An empty side goes into a sent offer only when the player says so here: "Send offer" is dimmed
  // while a side holds nothing and its box is clear.
  s.CheckBox(root, "Nothing", kListX + kListWidth / 2, 337, kListWidth / 2 - 22,
             side == 0 ? "Give nothing" : "Ask nothing", act::kSideMayBeEmpty, shown::kSideMayBeEmpty);
  PickList(s, root, "Items", At(kListX, 354, kListWidth, 72), shown::kItems, act::kPickItem, pick::kItem,
           "Double-click an item to take it out");
  Cobstring& worth = s.Text(root, "Worth", At(kListX, 428, kListWidth / 2, 16), style::kSmallText, "");
  worth.data = shown::kItemsWorth;
  worth.udef = side;
  Cobstring& remove = s.Button(root, "Remove", At(kListX + kListWidth / 2, 428, kListWidth / 4 - 2, 22), "Remove",
                               act::kRemoveItem, 0, "Take the item picked out of the offer");
  remove.udefxc[binding::kSlotByte] = pick::kItem;
  // Shown while the side holds something to take out.
  Cobstring& clear = s.Button(root, "Clear", At(kListX + 3 * kListWidth / 4, 428, kListWidth / 4, 22), "Clear",
                              act::kClearSide, 0, "Take everything out of this side");
  clear.udefxc[binding::kSlotByte] = pick::kItem;
  clear.data = act::kClearSide;
  // Money that evens the two sides out (shown while they differ much), and money that makes the
  // other nation agree.
  Cobstring& even = s.Button(root, "Even", At(kListX, 452, kListWidth / 2 - 2, 20), "Even out", act::kEvenOut, 0,
                             "Add the money the other side pays more");
  even.data = act::kEvenOut;
  // Shown while money could bring the other nation (the focus region) to agree.
  Cobstring& agree = s.Button(root, "Agree", At(kListX + kListWidth / 2, 452, kListWidth / 2, 20), "Money to agree",
                              act::kMoneyToAgree, 0, "Add the money the other nation wants to agree");
  agree.data = act::kMoneyToAgree;
  agree.udefxc[binding::kRegionByte] = kFocusRegionCode;
}

// A row of the news list: the item's text.
void NewsRowScreen(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s =
      built.emplace_back(list, "POP_DIP_NEWS", At(0, 0, kColumnWidth - 16, 20), style::kNone, built_flags::kInert);
  Cobstring& text = s.Text(s.root(), "Text", At(2, 2, kColumnWidth - 20, 16), style::kSmallText, "");
  text.data = shown::kNewsText;
  text.udefxc[binding::kValueByte] = kRowValue;
}

void DiplomacyPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s =
      built.emplace_back(list, "POP_DIP", Centred(4 * kColumnWidth + 3 * kColumnGap + 32, 640), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kGlobe, "Diplomacy", nullptr);

  // The nation dealt with, the ones before and after it, and the tension between the two.
  s.Button(root, "Previous", At(16, 64, 28, 28), "<", act::kStepFocusRegion, -1, "The nation before");
  Cobstring& nation = s.Text(root, "Nation", At(48, 68, 260, 22), style::kHeading, "");
  nation.data = display::kRegionName;
  nation.udefxc[binding::kRegionByte] = kFocusRegionCode;
  s.Button(root, "Next", At(312, 64, 28, 28), ">", act::kStepFocusRegion, 1, "The nation after");
  s.Text(root, "TensionCap", At(380, 70, 80, 18), style::kSmallText, "Tension");
  Cobslidebar& tension = s.SlideBar(root, "Tension", At(460, 70, 200, 16), 0, shown::kRelationTension);
  // The nation dealt with toward the player's.
  tension.udefxc[binding::kRegionByte] = kFocusRegionCode;
  tension.udefxc[binding::kValueByte] = kLocalRegionValue;
  s.Text(root, "DaysCap", At(690, 70, 120, 18), style::kSmallText, "Days open");
  s.Text(root, "Days", At(810, 70, 60, 18), style::kSmallText, "").data = shown::kDaysOpen;

  Cobbox& relations = HeadedPanel(s, root, "Relations", Column(0), "Between us");
  PickList(s, relations, "Binding", At(8, 44, kColumnWidth - 16, 180), shown::kBinding, act::kEndTie, pick::kBinding,
           "The treaties and payments that bind the two nations: double-click one to end it");
  // The agreements each side pays, and what the nation pays the world market for its loans.
  const struct {
    const char* name;
    const char* caption;
    int32_t shown;
  } payments[] = {
      {"TheyPay", "They pay us", display::kAgreementsToUs},
      {"WePay", "We pay them", display::kAgreementsToThem},
      {"MarketPay", "They pay the world market", display::kAgreementsToMarket},
  };
  int32_t y = 230;
  for (const auto& payment : payments) {
    Caption(s, relations, (std::string(payment.name) + "Cap").c_str(), y, payment.caption);
    Coblistbox& paid = s.List(relations, payment.name, At(8, y + 16, kColumnWidth - 16, 60), payment.shown, 0);
    paid.udefxc[binding::kRegionByte] = kFocusRegionCode;
    y += 82;
  }

  Cobbox& offered = s.Box(root, "Offered", Column(1), style::kNone, object_flags::kPassThrough);
  offered.SetUserText("POP_DIP_OFR");
  Cobbox& requested = s.Box(root, "Requested", Column(2), style::kNone, object_flags::kPassThrough);
  requested.SetUserText("POP_DIP_REQ");
  requested.udef = 1;

  Cobbox& news = HeadedPanel(s, root, "News", Column(3), "News and offers");
  // The item picked goes to the slot the answers read.
  Coblistbox& items = s.TemplateList(news, "NewsList", At(8, 44, kColumnWidth - 16, kColumnHeight - 100), shown::kNews,
                                     action::kSlotTakesRow, "POP_DIP_NEWS", nullptr);
  items.udefxc[binding::kSlotByte] = pick::kNews;
  items.flags |= list_box_flags::kRadioList;
  const char* answers[] = {"Accept", "Decline", "Counter"};
  const char* tips[] = {"Accept the offer picked", "Decline the offer picked", "Answer with an offer of your own"};
  for (int32_t answer = 0; answer < 3; ++answer) {
    Cobstring& button = s.Button(news, answers[answer], At(8 + answer * 74, kColumnHeight - 48, 70, kButtonHeight),
                                 answers[answer], act::kAnswerNews, answer, tips[answer]);
    button.udefxc[binding::kValueByte] = binding::kSlotValue;
    button.udefxc[binding::kSlotByte] = pick::kNews;
  }

  // Shown while another nation is picked; dimmed while a side is empty and not said to be.
  s.Button(root, "Send", At(4 * kColumnWidth + 3 * kColumnGap + 32 - 280, 596, 120, kButtonHeight), "Send offer",
           act::kSendOffer, 0, "Send the offer to the nation")
      .data = act::kSendOffer;
  s.Button(root, "Cancel", At(4 * kColumnWidth + 3 * kColumnGap + 32 - 144, 596, 120, kButtonHeight), "Close",
           action::kClosePopups);
}

}  // namespace

void DiplomacyScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  SideScreen(list, built, "POP_DIP_OFR", "We give", 0);
  SideScreen(list, built, "POP_DIP_REQ", "We ask for", 1);
  NewsRowScreen(list, built);
  DiplomacyPopup(list, built);
}
