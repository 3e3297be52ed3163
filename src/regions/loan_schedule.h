#pragma once
// The days on which a loan's instalment falls due.
#include <cstdint>

struct GameDate;

// True when a loan of schedule kind `kind` (loan_schedule) with its schedule day pays on `today`:
// single-payment and daily loans every day; weekday loans when ((day number + 2) mod 7) + 1 is the
// schedule day; day-of-month loans on that day, or on the month's last day when the schedule day
// lies beyond the month; day-of-year loans on that day of a 365-day year (in a leap year the days
// after 29 February count one less, and 29 February itself is no schedule day, so a loan due on
// day 60 pays once, on 1 March). Other kinds never pay.
bool IsLoanPaymentDay(uint8_t kind, uint8_t scheduleDay, const GameDate& today);
