/*
 * Fills a list box with one region's open loans in two passes. The walk over the world's loans
 * only copies the matching ones into views; rows are then keyed, given text if asked for, and
 * emitted from those copies, so no list work runs inside the walk.
 */
#include "screens/loan_lists.h"

#include <string>
#include <vector>

#include "data/game_date.h"
#include "data/number_text.h"
#include "gui/ob_list_box.h"
#include "platform/float_text.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "world/loans.h"
#include "world/world.h"

namespace {

constexpr char kArrearsSeparator[] = " / ";

// What a row needs of a loan, copied under the loans lock.
struct LoanView {
  uint32_t id;
  float amount;
  float rate;
  float instalment;
  float arrears;
  uint32_t startDay;
  bool goods;
};

std::string Money(float value, bool goods) {
  char buffer[kNumberTextChars + 1];
  // The returned string owns its characters, so nothing refers to the local buffer afterwards.
  return FormatNumberText(buffer, value, !goods, 0, "", false, "", false, false);
}

std::string LoanText(const LoanView& loan, float primeRate) {
  // With a prime rate of 0.05, a stored -0.02 gives 0.05 + 0.02 = 0.07, shown as 7.0.
  const float rate = loan.rate > 0.0f ? loan.rate : primeRate - loan.rate;
  std::string percent = platform::FormatFixed(static_cast<double>(rate) * 100.0, 1);
  if (percent.size() < 2) percent.insert(0, 2 - percent.size(), ' ');
  std::string text = percent + " % " + Money(loan.amount, loan.goods);
  // Arrears take the place of the start date; a loan with neither ends after its principal.
  if (loan.arrears == 0.0f) {
    if (loan.startDay != 0) {
      GameDate date;
      date.dayNumber = static_cast<int32_t>(loan.startDay);
      DayNumberToDate(date);
      text += " " + FormatNumericDate(date);
    }
  } else {
    text += kArrearsSeparator + Money(loan.arrears, loan.goods);
  }
  return text;
}

float SortKey(const LoanView& loan, int32_t sort) {
  switch (sort) {
    case 1:
      return loan.rate;
    case 2:
      return loan.amount;
    case 3:
      return static_cast<float>(loan.startDay);
    default:
      return loan.instalment;
  }
}

}  // namespace

int32_t FillLoanList(CGameInterface& ui, Coblistbox& list, int region, int32_t sort, bool textRows, int32_t* counter) {
  CWorld& world = ui.TheWorld();
  std::vector<LoanView> loans;
  world.ForEachLoan([&](CLoans& loan) {
    const LoanRecord& r = loan.rec;
    if (r.status == loan_status::kOpen && r.debtor == region && r.amount >= 1.0f)
      loans.push_back(
          {r.id, r.amount, r.rate, r.instalment, r.arrears, r.startDay, (r.flags & loan_flags::kGoods) != 0});
  });
  // Without an economy table the prime rate counts as 0, so a stored -0.02 shows as 2.0.
  const float primeRate = world.economy != nullptr ? world.economy->primeRate : 0.0f;
  ListFill fill(list, 1);
  for (const LoanView& loan : loans) {
    const auto value = BindingValue::Number(static_cast<int32_t>(loan.id));
    // The key is negated to put the largest first: principals 1000 and 5000 become -1000 and
    // -5000, and the second leads.
    fill.AddByKey(0, value, -SortKey(loan, sort), textRows ? LoanText(loan, primeRate) : std::string());
    // Adds to the caller's count without resetting it; null means no count is wanted.
    if (counter != nullptr) ++*counter;
  }
  ListFill::RowOptions options;
  options.textRows = textRows;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return static_cast<int32_t>(loans.size());
}
