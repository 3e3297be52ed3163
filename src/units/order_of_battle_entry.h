#pragma once
// A line of an order-of-battle section ("OOB", "OOF"): the unit it reads into or is written from,
// and the text that stands in the unit's type slot while the line is read (the line's name) or
// written (an "OOB" unit's position as "X:%03d Y:%03d", an "OOF" structure's place name).
#include <memory>
#include <string>

#include "world/unit.h"

struct OrderOfBattleEntry {
  CUnitList* unit = nullptr;
  std::unique_ptr<CUnitList> created;  // a unit read from the file until the world takes it
  std::string typeSlotText;
};
