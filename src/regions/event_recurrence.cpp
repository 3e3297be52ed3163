/*
 * Decides whether an event may go through on a given day. RecurrencePasses only judges, while
 * ApplyRecurrence acts on the verdict and updates the day and refusal count that the next verdict
 * reads.
 */
#include "regions/event_recurrence.h"

#include <limits>

#include "data/game_date.h"
#include "world/game_data_records.h"

bool RecurrencePasses(uint8_t kind, uint8_t n, uint32_t today, uint32_t lastDay, int32_t skipped) {
  if (kind == 0) return true;
  // Counts refusals and ignores the date: with n = 3 the first three raises are refused and
  // stored, the fourth makes the count 4, and the fifth passes.
  if (kind == 50) return skipped > static_cast<int32_t>(n);
  if (lastDay >= today) return false;
  GameDate date;
  date.dayNumber = static_cast<int32_t>(today);
  DayNumberToDate(date);
  switch (kind) {
    case 2:
    // Widened to 64 bits so that adding n cannot wrap.
    case 4: return static_cast<uint64_t>(today) > static_cast<uint64_t>(lastDay) + n;
    case 10: return true;
    case 11: return (today & 1) != 0;
    case 12: return (today & 1) == 0;
    case 20: return (today + 2) % 7 + 1 == n;
    case 30: return date.day == n;
    case 31: return date.day == n && (date.month & 1) != 0;
    case 32: return date.day == n && (date.month & 1) == 0;
    case 40: return date.day == n && date.month % 3 == 0;
    default: return false;
  }
}

bool ApplyRecurrence(EventDefinition& def, uint32_t today) {
  if (RecurrencePasses(def.recurrenceKind, def.recurrenceParameter, today, def.lastDay, def.skipped)) {
    def.lastDay = today;
    def.skipped = 0;
    return true;
  }
  if (def.skipped < std::numeric_limits<int32_t>::max()) ++def.skipped;
  return false;
}
