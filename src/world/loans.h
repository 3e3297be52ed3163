#pragma once
// A loan, or a recurring payment of an agreed deal, on the world's loans list. The 64-byte record is
// stored in game files byte for byte; the world looks loans up by the id at byte 60.
#include <cstddef>
#include <cstdint>

// Values of LoanRecord::status.
namespace loan_status {
inline constexpr uint8_t kDeal = 0;  // a payment agreed between regions; converted when not repaid
inline constexpr uint8_t kOpen = 1;
inline constexpr uint8_t kClosed = 255;
}  // namespace loan_status

// Bits of LoanRecord::flags.
namespace loan_flags {
inline constexpr uint32_t kGoods = 0x1;  // paid in a product instead of money
inline constexpr uint32_t kTaken = 0x4;  // a loan taken from the world market: its amount bears interest
inline constexpr uint32_t kAmortising = 0x8;  // each payment repays the amount
}  // namespace loan_flags

// Values of LoanRecord::scheduleKind.
namespace loan_schedule {
inline constexpr uint8_t kSinglePayment = 0;
inline constexpr uint8_t kDaily = 1;
inline constexpr uint8_t kWeekday = 2;
inline constexpr uint8_t kDayOfMonth = 3;
inline constexpr uint8_t kDayOfYear = 4;
}  // namespace loan_schedule

struct LoanRecord {
  uint8_t listLinks[12];  // 0: the links of the original list item; 0 here
  uint8_t status;         // 12: loan_status
  uint8_t debtor;         // 13: region number of the borrower
  uint8_t creditor;       // 14: region number of the lender; 0 = the world market
  uint8_t productIndex;   // 15: goods payments only
  uint16_t loanNumber;    // 16: the debtor's running loan count at the taking
  uint8_t scheduleKind;   // 18: loan_schedule
  uint8_t scheduleDay;    // 19: weekday, day of the month or day of the year, by kind
  uint8_t termYears;      // 20
  uint8_t reserved21;
  int16_t paymentsLeft;   // 22: 0 = open-ended
  float instalment;       // 24
  float arrears;          // 28
  uint8_t reserved32[8];
  uint32_t flags;         // 40: loan_flags
  float amount;           // 44: principal still owed
  float rate;             // 48: yearly interest rate
  uint32_t startDay;      // 52: day number
  uint32_t dueDay;        // 56: day number
  uint32_t id;            // 60
};
static_assert(sizeof(LoanRecord) == 64);
static_assert(offsetof(LoanRecord, status) == 12);
static_assert(offsetof(LoanRecord, loanNumber) == 16);
static_assert(offsetof(LoanRecord, scheduleKind) == 18);
static_assert(offsetof(LoanRecord, termYears) == 20);
static_assert(offsetof(LoanRecord, paymentsLeft) == 22);
static_assert(offsetof(LoanRecord, instalment) == 24);
static_assert(offsetof(LoanRecord, flags) == 40);
static_assert(offsetof(LoanRecord, amount) == 44);
static_assert(offsetof(LoanRecord, rate) == 48);
static_assert(offsetof(LoanRecord, startDay) == 52);
static_assert(offsetof(LoanRecord, dueDay) == 56);
static_assert(offsetof(LoanRecord, id) == 60);

struct GameDate;
// The day of the year of a date, 1 for the first of January.
int DayOfYear(const GameDate& date);

class CLoans {
 public:
  LoanRecord rec{};

  bool IsOpen() const { return rec.status != loan_status::kClosed; }
};
