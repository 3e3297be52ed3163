// The treasury's department screen (taxes, spending, trade and loans) and the loan editor
// "POP_LOAN", where a payment to the world market is prepared.
#include <string>

#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"
#include "support/department_words.h"

using namespace layout;
using namespace screen_parts;
using namespace department_parts;

namespace {

// Builds the treasury department's screen with its tax, spending, trade and loan pages, then the
// row screen of the loans list and the payment popup. TreasuryScreens runs the builders in turn,
// and each adds its screen to the shared list and deque. Controls hold no game values: they carry
// numeric action ids for what they do and display ids for what they show. Lists put their pick
// into a binding slot, and the controls beside them read that slot, so both must name the same
// one. Screens refer to each other by name text, which has to match exactly.
constexpr int32_t kTreasury = 3;

namespace act {
inline constexpr int32_t kTaxLine = 926, kAllTaxes = 912, kSpendingLine = 918, kAllSpending = 904;
inline constexpr int32_t kPriceStep = 391, kShareStep = 2409, kReserveStep = 652, kStockTarget = 385;
inline constexpr int32_t kTakeLoan = 938, kRepayLoan = 939, kLoanPick = 940;
inline constexpr int32_t kPaymentKind = 1095, kPaymentCount = 1127, kPaymentAmount = 1133, kPaymentFrequency = 1136;
inline constexpr int32_t kProductPick = 873;
}  // namespace act

namespace shown {
// Where a control both shows and sets something, its number here equals the one in act, as with
// 926 for a tax bar. The two are passed as separate arguments, so a changed id has to be changed
// in both places.
inline constexpr int32_t kTaxBar = 926, kTaxRate = 925, kTaxAverageBar = 912, kTaxAverage = 911;
inline constexpr int32_t kSpendingBar = 918, kSpendingCost = 919, kSpendingAverageBar = 904, kSpendingTotal = 902;
inline constexpr int32_t kProductionList = 873, kProductValue = 887;
inline constexpr int32_t kLoans = 940;
inline constexpr int32_t kLoanOffered = 938, kLoanRepayable = 939, kBorrowingLimit = 948, kYearLoanRate = 949;
inline constexpr int32_t kLoanRate = 941, kLoanAmount = 942, kLoanDueDate = 943;
inline constexpr int32_t kPaymentCount = 1127, kPaymentAmount = 1133, kPaymentFrequency = 1136, kPaymentWorth = 1130;
}  // namespace shown

// The value code that binds the binding slot's value: the product picked in the trade list.
constexpr uint8_t kSlotValueCode = 1;
// Used twice: LoanPage gives it to the list as user text and LoanRow names its screen with it.
// Sharing the constant keeps the two from drifting apart.
constexpr char kLoanRowScreen[] = "TRE2_3_LB";
constexpr int32_t kMoneyFormat = 22, kPercentOneDecimalFormat = 11;
constexpr int32_t kMoneyItem = 11;

// A caption and, at its right, a value the game fills.
void LabelledValue(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* label, int32_t display,
                   int32_t format) {
  // The label takes the value's name plus "L", so "Limit" is captioned by "LimitL" and the two
  // names stay distinct on the page.
  s.Text(page, (std::string(name) + "L").c_str(), At(0, y, 200, 20), style::kText, label);
  Cobstring& value = s.Text(page, name, At(204, y, kPageWidth - 204, 20), style::kText, "", kJustRight);
  value.data = display;
  value.dataFormat = format;
}

void TaxPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "TRE", 0);
  // LastPage is given only the deque, so call it straight after DepartmentPage, before another
  // builder is added.
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Tax rates");
  int32_t k = 0;
  for (const char* line : department_words::kTaxLines) {
    // The index k names the row, places it and tells the game which tax is meant, so the order of
    // kTaxLines matters. Rows are 28 apart: the eighth (k = 7) starts at 220, while a ninth would
    // start at 248, only 20 above the "All taxes" row fixed at 268.
    SliderRow(s, page, ("Tax" + std::to_string(k)).c_str(), 24 + k * 28, line, act::kTaxLine, shown::kTaxBar,
              shown::kTaxRate, k, kPercentFormat);
    ++k;
  }
  SliderRow(s, page, "AllTaxes", 268, "All taxes", act::kAllTaxes, shown::kTaxAverageBar, shown::kTaxAverage, 0,
            kPercentFormat);
}

void SpendingPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "TRE", 1);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Spending, and its cost a year");
  int32_t k = 0;
  for (const char* line : department_words::kSpendingLines) {
    // Laid out like the tax rows, but no format is passed, since the figure beside the bar is a
    // cost and not a percentage.
    SliderRow(s, page, ("Spend" + std::to_string(k)).c_str(), 24 + k * 28, line, act::kSpendingLine,
              shown::kSpendingBar, shown::kSpendingCost, k);
    ++k;
  }
  SliderRow(s, page, "AllSpend", 268, "All spending", act::kAllSpending, shown::kSpendingAverageBar,
            shown::kSpendingTotal, 0);
}

// A pair of buttons that step the picked product's setting down ("obUdef" 0) and up.
void StepPair(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* label, int32_t action) {
  const std::string base(name);
  s.Text(page, (base + "L").c_str(), At(0, y + 6, 200, 20), style::kText, label);
  // The loop value doubles as the button's parameter: 0 gives "Down" at x 220 with "-", 1 gives
  // "Up" at x 284 with "+".
  for (int32_t up = 0; up < 2; ++up) {
    Cobstring& button = s.Button(page, (base + (up != 0 ? "Up" : "Down")).c_str(), At(220 + up * 64, y, 58, 30),
                                 up != 0 ? "+" : "-", action, up, up != 0 ? "Raise it" : "Lower it");
    button.udefxc[binding::kValueByte] = kSlotValueCode;
    button.udefxc[binding::kSlotByte] = slot::kProduct;
  }
}

void TradePage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "TRE", 2);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Products: pick one to trade it");
  // A pick here fills slot::kProduct, which the step buttons, the stock bar and the value line
  // below all read.
  SlotList(s, page, "Products", At(0, 24, kPageWidth, 300), shown::kProductionList, act::kProductPick, slot::kProduct);
  StepPair(s, page, "Price", 340, "Asking price", act::kPriceStep);
  StepPair(s, page, "Share", 378, "Share of production", act::kShareStep);
  StepPair(s, page, "Reserve", 416, "Share kept in reserve", act::kReserveStep);
  Cobslidebar& stock = s.SlideBar(page, "Stock", At(120, 464, 220, 14), act::kStockTarget, 0);
  stock.udefxc[binding::kValueByte] = kSlotValueCode;
  stock.udefxc[binding::kSlotByte] = slot::kProduct;
  s.Text(page, "StockL", At(0, 460, 118, 20), style::kText, "Stock to keep");
  Cobstring& value = s.Text(page, "Value", At(0, 496, kPageWidth, 20), style::kText, "", kJustCentre);
  value.data = shown::kProductValue;
  value.udefxc[binding::kValueByte] = kSlotValueCode;
  value.udefxc[binding::kSlotByte] = slot::kProduct;
}

void LoanPage(ScreenList& list, std::deque<ScreenBuilder>& built) {
  Cobjects& page = DepartmentPage(built, list, "TRE", 3);
  ScreenBuilder& s = LastPage(built);
  Caption(s, page, "Caption", 0, "Loans");
  SlotList(s, page, "Loans", At(0, 24, kPageWidth, 400), shown::kLoans, act::kLoanPick, slot::kLoan)
      .SetUserText(kLoanRowScreen);
  // Each button is a third less 4 wide, starting at 0, a third + 2 and two thirds + 4. That leaves
  // gaps of 6 and ends the last one within the page.
  constexpr int32_t kThird = kPageWidth / 3;
  // The buttons show only while the world market lends and the treasury covers the loan picked.
  s.Button(page, "Take", At(0, 440, kThird - 4, kButtonHeight), "Take a loan", act::kTakeLoan, 0,
           "Borrow from the world market")
      .data = shown::kLoanOffered;
  Cobstring& repay = SlotButton(s, page, "Repay", At(kThird + 2, 440, kThird - 4, kButtonHeight), "Repay",
                                act::kRepayLoan, 0, slot::kLoan, "Repay the loan picked");
  // Whether Repay shows depends on the loan picked, so its display id needs the value code as well
  // as the slot. "Take a loan" concerns no particular loan and has neither.
  repay.data = shown::kLoanRepayable;
  repay.udefxc[binding::kValueByte] = kSlotValueCode;
  s.Button(page, "Payment", At(2 * kThird + 4, 440, kThird - 4, kButtonHeight), "Payment...", action::kOpenPopupByText,
           0, "Prepare a payment")
      .SetUserText("POP_LOAN");
  LabelledValue(s, page, "Limit", 486, "Borrowing limit", shown::kBorrowingLimit, kMoneyFormat);
  LabelledValue(s, page, "YearRate", 510, "Rate for a year", shown::kYearLoanRate, kPercentOneDecimalFormat);
}

// A row of the loans list: the loan's rate, what is still owed and when it falls due.
void LoanRow(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s =
      built.emplace_back(list, kLoanRowScreen, At(0, 0, kPageWidth - 16, 20), style::kNone, built_flags::kInert);
  struct Column {
    const char* name;
    int32_t x, width, display, format;
  };
  // Each column starts 4 past the end of the one before: 4 + 70 gives 74, so the amount starts at
  // 78.
  const Column columns[] = {{"Rate", 4, 70, shown::kLoanRate, kPercentOneDecimalFormat},
                            {"Amount", 78, 140, shown::kLoanAmount, kMoneyFormat},
                            {"Due", 222, 100, shown::kLoanDueDate, 0}};
  for (const Column& column : columns) {
    Cobstring& text = s.Text(s.root(), column.name, At(column.x, 2, column.width, 16), style::kText, "");
    text.data = column.display;
    text.dataFormat = column.format;
    // Each row reads the value it was opened with. Bound to the loan slot instead, every row would
    // show the loan picked.
    text.udefxc[binding::kValueByte] = binding::kOpenParam;
  }
}

// The loan editor: what kind of payment, how often, how many times and how much.
void LoanEditor(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POP_LOAN", Centred(400, 330), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kCrown, "Prepare a payment", nullptr);
  Cobbox& kind = s.Group(root, "Kind", At(16, 64, 368, 28), 0, act::kPaymentKind);
  s.RadioEntry(kind, "Money", At(0, 0, 182, 28), "Money", 0, 0);
  s.RadioEntry(kind, "Goods", At(186, 0, 182, 28), "Goods", 1, 0);
  s.Text(root, "OftenCap", At(16, 102, 368, 16), style::kSmallText, "How often");
  Cobbox& frequency =
      s.Group(root, "Frequency", At(16, 120, 368, 28), shown::kPaymentFrequency, act::kPaymentFrequency);
  // The position is the value sent, from 0 for "Once" to 4 for "Yearly", so reordering the texts
  // changes their meaning. At 74 apart, the fifth button ends at 366 of the group's 368.
  const char* const kFrequencies[] = {"Once", "Daily", "Weekly", "Monthly", "Yearly"};
  for (int32_t f = 0; f < 5; ++f)
    s.RadioEntry(frequency, kFrequencies[f], At(f * 74, 0, 70, 28), kFrequencies[f], f, 0);
  s.Text(root, "CountCap", At(16, 162, 200, 20), style::kText, "Number of payments");
  s.Edit(root, "Count", At(230, 158, 154, 28), 6, act::kPaymentCount).data = shown::kPaymentCount;
  s.Text(root, "AmountCap", At(16, 204, 200, 20), style::kText, "Amount");
  // The bar ranges over the treasury: its value names the money item (trade items 0..10 are products).
  s.SlideBar(root, "Amount", At(120, 208, 264, 14), act::kPaymentAmount, shown::kPaymentAmount).udef = kMoneyItem;
  // What every payment together is worth.
  s.Text(root, "WorthCap", At(16, 240, 200, 20), style::kText, "All payments");
  Cobstring& worth = s.Text(root, "Worth", At(204, 240, 180, 20), style::kText, "", kJustRight);
  worth.data = shown::kPaymentWorth;
  worth.dataFormat = kMoneyFormat;
  worth.udef = kMoneyItem;
  // Done only closes the popup. The kind, frequency, count and amount each go through their own
  // action, so nothing is gathered or submitted here.
  s.Button(root, "Done", At(140, 280, 120, kButtonHeight), "Done", action::kClosePopups);
}

}  // namespace

void TreasuryScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  // The order of these titles matches the index each page passes to DepartmentPage: Taxes 0,
  // Spending 1, Trade 2, Loans 3. Move a title and its page's index must move too.
  DepartmentScreen(built, list, "TRE", kTreasury, "Trade and treasury",
                   {"Taxes", "Spending", "Trade", "Loans", "Market"});
  TaxPage(list, built);
  SpendingPage(list, built);
  TradePage(list, built);
  LoanPage(list, built);
  LoanRow(list, built);
  LoanEditor(list, built);
}
