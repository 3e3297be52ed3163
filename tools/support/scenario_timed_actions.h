#pragma once
// The sample scenario's timed actions: what happens in the Marrow Sea on given days of every game
// of it, whoever plays. Due ticks count from the game's start.
#include <vector>

#include "world/scheduled_action.h"

namespace scenario {

// Minute ticks in a day.
inline constexpr uint32_t kTicksPerDay = 1440;
// The day (1 = the first day of the game) on which Quarrow declares war on Ishmerre.
inline constexpr uint32_t kScheduledWarDay = 30;

// The actions in due order: a non-aggression pact in the north on day 12, the war in the south on
// day 30 and Ishmerre's reinforcements at its base on day 31, each with news for every region.
std::vector<ScheduledAction> TimedActions();

// The news events the actions raise (their definitions are among FillEvents's).
inline constexpr uint16_t kPactNewsEvent = 610;
inline constexpr uint16_t kWarNewsEvent = 611;
inline constexpr uint16_t kReinforcementNewsEvent = 612;

}  // namespace scenario
