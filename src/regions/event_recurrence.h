#pragma once
// The recurrence rule of an event for the local region: whether a raise on day `today` goes through.
#include <cstdint>

struct EventDefinition;

// True when the rule of `kind` with parameter n lets a raise through today, given the day the event
// last went through and the raises refused since.
bool RecurrencePasses(uint8_t kind, uint8_t n, uint32_t today, uint32_t lastDay, int32_t skipped);
// Applies the rule and keeps its record in the definition: a pass stores today and clears the
// refusals, a refusal counts one more.
bool ApplyRecurrence(EventDefinition& def, uint32_t today);
