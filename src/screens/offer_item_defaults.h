#pragma once
// What a new item of one side of a drafted offer takes: a count (0 = once), a payment schedule
// (loan_schedule, 0..4) and an amount. The diplomacy screen's buttons set them; a schedule picked
// brings its default count. A money or goods item made with an agreement's id ends that agreement
// instead.
#include <cstdint>

struct OfferItemDefaults {
  uint16_t count = 1;
  uint8_t schedule = 0;
  float amount = 10'000'000.0f;
  uint32_t agreement = 0;
};

// The count a schedule starts with: once, a month of days, a year of weeks, a year of months, five
// years.
uint16_t DefaultCountOfSchedule(int schedule);
