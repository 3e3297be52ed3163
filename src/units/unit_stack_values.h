#pragma once
// Sums over a unit and the stack it carries (the units chained from it through `stackNext`, each
// with its `carrier` set; attached units carry unit flag 0x800), and the strength a unit's orders
// let it lose before it breaks off. Bad data may chain a stack into a cycle or nest stacks without
// end: every walk stops after as many steps as the world has units, and nesting after a few levels.
class CUnitList;
class CWorld;

// The load the unit's stack puts on it: with `withOwnCargo` its cargo stock first (only that for a
// carried unit or when neither include flag is set); without, 0 for those. Then per member with
// strength: a free member (with `includeFree`) its weight, its own stack load and its supply stock;
// an attached member (with `includeAttached`) its weight alone.
float StackLoad(CWorld& world, const CUnitList& unit, bool withOwnCargo, bool includeFree, bool includeAttached);

// The unit's weight (type weight x strength); an attached unit only that. Else with its supply stock,
// its cargo stock when asked and, for a unit not carried, the total weights of the members the flags
// select.
float TotalWeight(CWorld& world, const CUnitList& unit, bool withCargo, bool includeFree, bool includeAttached);

// The room the members of the unit's stack take aboard it: each member's carry size (the room one
// element takes) times its strength.
float StackCarryLoad(CWorld& world, const CUnitList& unit);

// What the unit can still take on for its strength: the supplies its elements hold when full (the
// type's supply capacity per element x strength), less what its stack loads beyond its capacity (the
// type's capacity per element x strength), never below 0. A carried unit, or one with cargo aboard,
// is not lowered.
float LoadAdjustedValue(CWorld& world, const CUnitList& unit);

// The value of what the unit carries: 0 for a carried unit, else each member's strength (one per
// element; the data keeps no stack value per type).
float StackValue(CWorld& world, const CUnitList& unit);

// Whether a unit that is not carried carries members with strength: they tie it to its stack's work.
bool CarriesUnits(CWorld& world, const CUnitList& unit);

// The strength below which the unit breaks off: full strength x (0.8 - 0.2 x order setting 8), from
// the confirmed or the working order block.
float SettingFactor(const CUnitList& unit, bool confirmed);
