#include "regions/loan_schedule.h"

#include "data/game_date.h"
#include "world/loans.h"

namespace {

constexpr int kLeapDay = 60;  // 29 February as a day of the year

// The day of a 365-day year that `today` stands for; 0 for 29 February.
int ScheduleDayOfYear(const GameDate& today) {
  const int day = DayOfYear(today);
  if (!GameDate::IsLeapYear(today) || day < kLeapDay) return day;
  return day == kLeapDay ? 0 : day - 1;
}

}  // namespace

bool IsLoanPaymentDay(uint8_t kind, uint8_t scheduleDay, const GameDate& today) {
  switch (kind) {
    case loan_schedule::kSinglePayment:
    case loan_schedule::kDaily:
      return true;
    case loan_schedule::kWeekday:
      return scheduleDay == ((today.dayNumber + 2) % 7 + 7) % 7 + 1;
    case loan_schedule::kDayOfMonth: {
      const int last = DaysInMonth(today);
      return scheduleDay == today.day || (scheduleDay > last && today.day == last);
    }
    case loan_schedule::kDayOfYear:
      return scheduleDay != 0 && scheduleDay == ScheduleDayOfYear(today);
    default:
      return false;
  }
}
