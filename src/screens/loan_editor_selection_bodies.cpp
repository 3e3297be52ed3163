#include "screens/loan_editor_selection_bodies.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "screens/game_interface.h"
#include "screens/prepared_payment.h"
#include "screens/selection_change.h"
#include "world/loans.h"

namespace {

using namespace changed_value;

// The number of payments a frequency starts with: once, a month of days, a year of weeks, of
// months, and five years.
constexpr std::array<int16_t, 5> kDefaultPayments = {1, 30, 52, 12, 5};

// The payment the editor was opened for: entry `lastOpenParam` of the prepared payments.
LoanRecord* PaymentBeingPrepared(ActionContext& c) { return PreparedPayment(c.ui, c.ui.lastOpenParam.NumberOr(-1)); }

// 1136: the frequency ("payfrequency" 0..4) with its usual number of payments.
void Frequency(ActionContext& c) {
  LoanRecord* payment = PaymentBeingPrepared(c);
  const int32_t frequency = Value(c);
  if (payment == nullptr || frequency < 0 || frequency >= static_cast<int32_t>(kDefaultPayments.size())) return;
  payment->scheduleKind = static_cast<uint8_t>(frequency);
  payment->paymentsLeft = kDefaultPayments[static_cast<size_t>(frequency)];
}

// 1095: another kind of payment starts over as one payment of nothing.
void PaymentKind(ActionContext& c) {
  const BindingValue value = BindingValue::Number(Value(c));
  if (value == c.slotValue) return;
  c.slotValue = value;
  if (LoanRecord* payment = PaymentBeingPrepared(c)) {
    payment->paymentsLeft = 1;
    payment->scheduleKind = loan_schedule::kSinglePayment;
    payment->amount = 0.0f;
  }
}

// 1127: the number typed, at least one payment (an empty or negative field gives one).
void PaymentCount(ActionContext& c) {
  LoanRecord* payment = PaymentBeingPrepared(c);
  if (payment == nullptr) return;
  payment->paymentsLeft = static_cast<int16_t>(std::clamp<int32_t>(Number(c), 1, INT16_MAX));
}

// 1133: the amount from the slide bar.
void Amount(ActionContext& c) {
  if (LoanRecord* payment = PaymentBeingPrepared(c)) payment->amount = ScaledValue(c);
}

constexpr BodyEntry kLoanEditorSelectionBodies[] = {
    {1136, Frequency},
    {1095, PaymentKind},
    {1127, PaymentCount},
    {1133, Amount},
};

}  // namespace

std::span<const BodyEntry> LoanEditorSelectionBodies() { return kLoanEditorSelectionBodies; }
