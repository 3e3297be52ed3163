// 1491: the payment frequency of the prepared payment the screen's open parameter names, as the
// picture's frame and the frequency's word as its tooltip; a screen without such a payment keeps
// what it shows.
#include "screens/loan_editor_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/prepared_payment.h"
#include "world/loans.h"

namespace {

void PaymentFrequency(DisplayCall& call) {
  call.KeepText();
  const LoanRecord* payment = PreparedPayment(call.context.ui, call.context.ui.screenParamCopy.NumberOr(-1));
  if (payment == nullptr) return;
  ShowFrame(call, payment->scheduleKind);
  ShowToolTip(call, LocalizedEntry(LocalTexts().payfrequency, payment->scheduleKind));
}

constexpr CaseEntry kCases[] = {{1491, PaymentFrequency}};

}  // namespace

std::span<const CaseEntry> LoanEditorDisplayCases() { return kCases; }
