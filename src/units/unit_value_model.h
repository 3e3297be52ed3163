#pragma once
// What a unit and a unit type are worth for the screens, the deals and the computer players: one
// model of a type's value against each of the four target kinds, scaled by strength and class, with
// the date's factor on kind 0 (docs/units.md "Unit values"). Kind 0 is the type's base value (its
// price), kinds 1 to 3 its supply capacity, product need and capacity per element (the three
// products it takes).
class CUnitList;
class CWorld;
struct UnitType;

inline constexpr int kValueKindCount = 4;

// The type's value of one element against target kind `kind` (0..3); 0 for any other kind.
float TypeValueOfKind(const UnitType& type, int kind);

// The factor kind 0 takes for the date and the owner: the age factor and the owner's technology
// factor (both 1: the data keeps no year of a type and no technology names one) times the world
// economy's relative rate.
float DatedValueFactor(const CWorld& world);

// The unit's value against kind `kind` at `strength` (0: the unit's strength, and the class scale
// for a unit without strength): (value x strength + 0.09), kind 0 raised by sqrt(class scale /
// strength) when the class scale is the larger and dated, kind 3 halved for the other category and
// for ships but the elite class; then x 0.9, plus the supply stock (`withSupply`) and the cargo stock
// (`withCargo`) for kind 3. A kind the type has no value of gives those stocks alone.
float CombatValue(const CWorld& world, const CUnitList& unit, int kind, float strength, bool withSupply,
                  bool withCargo);

// The unit's overall strength figure: the kinds 1 to 3 at the class scale (weights 1), plus dated
// kind 0, halved, plus 0.45 (a tenth of that for an attached unit), then sqrt(experience + 1) x
// strength / class scale times it plus a tenth of it. A class scale of 0 leaves the strength part 0.
float DisplayAttack(const CWorld& world, const CUnitList& unit);

// DisplayAttack of one element of the type with no experience, not attached, for `region`.
float TypeDisplayValue(const CWorld& world, const UnitType& type, int region);
