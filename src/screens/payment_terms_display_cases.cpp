// The loan editor's payment being prepared (the world market draft's payment that the screen's open
// parameter names): how often it is paid (1128, 1136, 1137), how many times (1127, 1131, 1138) and
// how much (1133 to 1135), the amount measured against what the region has of the bound trade item:
// a product's stock for items 0..10, the treasury for the items after them (money); and what all the
// payments are worth (1130).
#include "screens/payment_terms_display_cases.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/prepared_payment.h"
#include "screens/simulation_try_lock.h"
#include "world/loans.h"
#include "world/region.h"

namespace {

// The slide bar's exponent: amounts range over several orders of magnitude.
constexpr float kAmountSliderExponent = 2.0f;

const LoanRecord* Payment(const DisplayCall& call) {
  return PreparedPayment(call.context.ui, call.context.ui.screenParamCopy.NumberOr(-1));
}

bool IsProduct(int32_t item) { return item >= 0 && item < kProductCount; }

// What the region has of trade item k: a product's stock, else its treasury; none during a tick (the
// simulation writes both then), when the object keeps what it showed.
std::optional<float> Holding(DisplayCall& call, int32_t item) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return 0.0f;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return std::nullopt;
  return IsProduct(item) ? region->productRows[item].word[product_row::kStock] : region->treasury;
}

void ScreenParameterCheck(DisplayCall& call) {
  call.checked = call.context.ui.screenParamCopy != BindingValue::Number(0);
}

void PaymentCount(DisplayCall& call) {
  if (const LoanRecord* payment = Payment(call)) call.HandInteger(payment->paymentsLeft);
}

void Recurring(DisplayCall& call) {
  const LoanRecord* payment = Payment(call);
  call.visible = payment != nullptr && payment->scheduleKind != loan_schedule::kSinglePayment;
}

void NoPayments(DisplayCall& call) {
  const LoanRecord* payment = Payment(call);
  call.checked = payment != nullptr && payment->paymentsLeft == 0;
}

void SomePayments(DisplayCall& call) {
  const LoanRecord* payment = Payment(call);
  call.visible = payment != nullptr && payment->paymentsLeft > 0;
}

// 1133: the amount on a bar over all the region has of the item.
void AmountSlider(DisplayCall& call) {
  call.KeepText();
  Cobslidebar* bar = call.views.slideBar;
  const LoanRecord* payment = Payment(call);
  if (bar == nullptr || payment == nullptr) return;
  const std::optional<float> holding = Holding(call, BoundNumber(call));
  if (!holding) return;
  bar->expNum = kAmountSliderExponent;
  bar->SetRangeFromFloat(std::max(*holding, 0.0f));
  bar->SetPositionFromFloat(payment->amount);
}

// 1134, 1135: shown for products when "obUdef" is set, for money otherwise.
bool ShownForItem(const DisplayCall& call) { return IsProduct(BoundNumber(call)) == (call.object.udef != 0); }

void Amount(DisplayCall& call) {
  call.visible = ShownForItem(call);
  if (const LoanRecord* payment = Payment(call)) call.HandFloat(payment->amount);
}

void Holdings(DisplayCall& call) {
  const std::optional<float> holding = Holding(call, BoundNumber(call));
  if (!holding) return KeepAsShown(call);
  call.visible = ShownForItem(call);
  call.HandFloat(*holding);
}

// 1130: the amount by the player's price of the item (money is worth itself) and by the payments to
// make; an open-ended payment counts once. The price is read between ticks.
void Worth(DisplayCall& call) {
  const LoanRecord* payment = Payment(call);
  if (payment == nullptr) return;
  const int32_t item = BoundNumber(call);
  float price = 1.0f;
  if (IsProduct(item)) {
    const CRegion* local = call.context.world.localRegion;
    if (local == nullptr) return;
    const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
    if (!still.owns_lock()) return KeepAsShown(call);
    price = local->productRows[item].word[product_row::kPrice];
  }
  call.HandFloat(payment->amount * price * static_cast<float>(std::max<int16_t>(payment->paymentsLeft, 1)));
}

// Shown without telling the group's action: that action starts the payment count over at the
// frequency's usual number, which would undo a count the player typed at every refresh.
void FrequencyChoice(DisplayCall& call) {
  if (const LoanRecord* payment = Payment(call)) call.object.SetValue(payment->scheduleKind, false);
}

void FrequencyName(DisplayCall& call) {
  if (const LoanRecord* payment = Payment(call))
    call.HandText(LocalizedEntry(LocalTexts().payfrequency, payment->scheduleKind));
}

constexpr CaseEntry kCases[] = {
    {1125, ScreenParameterCheck}, {1127, PaymentCount},  {1128, Recurring},    {1130, Worth},
    {1131, NoPayments},           {1133, AmountSlider},  {1134, Amount},       {1135, Holdings},
    {1136, FrequencyChoice},      {1137, FrequencyName}, {1138, SomePayments},
};

}  // namespace

std::span<const CaseEntry> PaymentTermsDisplayCases() { return kCases; }
