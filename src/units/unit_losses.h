#pragma once
// Losses of a unit: strength, the stocks in proportion, the stack it carries, and for a facility the
// hex it stands on and the reserve and training units there.
class CUnitList;
class CWorld;

// Takes `loss` elements from the unit; returns the manpower lost. A unit without strength loses
// nothing.
float TakeLosses(CWorld& world, CUnitList& unit, float loss);
