#pragma once
// What the menus chose, which decides the scenario's folder when none is given: the session kind
// (1..7) and the scenario-list selection (0..2).
#include <cstdint>

struct ScenarioChoice {
  int32_t sessionKind = 0;
  int32_t scenarioList = 0;
};
