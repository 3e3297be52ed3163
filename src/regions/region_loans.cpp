// Loans and credit: stand-ins until the loans are built. They make the counter steps of the full
// appliers and change nothing else.
#include "regions/region.h"

// Full form: the immediate pass marks the loan as pending, the confirmed pass takes the loan with the
// given id; both passes end with the counter step.
void CRegion::TakeLoan(CWorld&, bool confirmed, uint32_t, int) { FinishChange(confirmed); }

// Full form: the immediate pass marks the repayment as pending; the confirmed pass repays the loan
// when the treasury holds its amount; both passes end with the counter step.
void CRegion::RepayLoan(CWorld&, bool confirmed, uint32_t) { FinishChange(confirmed); }

// Full form: the confirmed pass closes the loan (status 255) and nothing else: no counter step.
void CRegion::CloseLoan(CWorld&, bool, CLoans&) {}

// Full form: the confirmed pass closes this region's open loans owed to the creditor; both passes end
// with the counter step.
void CRegion::CancelLoansWith(CWorld&, bool confirmed, int) { FinishChange(confirmed); }
