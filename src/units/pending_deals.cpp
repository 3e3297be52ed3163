// Stand-in until the unit valuation is merged: the type's base value times the scale.
#include "units/unit_type.h"

float UnitType::ValueWithScale(const CWorld&, float scale, bool, int) const { return baseValue * scale; }
