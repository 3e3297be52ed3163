#pragma once
// What a unit type is worth: the price base of structure work, upkeep and links, and the manpower
// value of a unit.
class CWorld;
class CUnitList;
struct UnitType;

// The type's value of `kind` (units/unit_value_model.h) times `scale` (the type's class scale when
// `scale` is 0) plus 0.09, kind 3 halved as the value model halves it, for `regionNumber` (whose
// technology factor is 1); 0 when the type has no value of that kind.
float UnitTypeValueAgainst(const CWorld& world, const UnitType& type, int kind, float scale, int regionNumber);

// The class scale of a type: 1 for a one-element type, twice class 14's default strength for a
// type of group 12 in class 14, else its class's default strength ("battstrdefault").
float UnitTypeClassScale(const CWorld& world, const UnitType& type);

// The unit type's cost word times the unit's strength (0 for a unit without a type).
float UnitCostValue(const CUnitList& unit);

// The type's base value at `scale` (its class scale when 0), raised by sqrt(class scale / scale)
// when the class scale is the larger; never below 2.0.
float ScaledBaseValue(const CWorld& world, const UnitType& type, float scale);

// The type's range against target kind `index` (0..3), on the range curve for a type whose ranges
// the owner scales, an aircraft not of the elite class, or any kind but 0; for kinds 0 and 2 of a
// type whose ranges the owner scales, times the owner's range factor (`regionSlot` 1 or more).
float AgedValue(const CWorld& world, const UnitType& type, int index, int regionSlot);
