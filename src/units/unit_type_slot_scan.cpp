// The slot check of a unit type.
#include "world/unit_type.h"

// Stand-in until the units' slot records are built: a type carries no slots yet, so there is
// nothing to check; the set-up and unit creation already call it where the check belongs.
void UnitType::ScanSlots(const CUnitList&) const {}
