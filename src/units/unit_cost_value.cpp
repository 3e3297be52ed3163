// The manpower a unit stands for, which its region's reserve must cover to keep it in service.
#include "world/unit.h"
#include "world/unit_type.h"

float CUnitList::CostValue() const {
  return type != nullptr ? static_cast<float>(type->costWord) * rec.strength : 0.0f;
}
