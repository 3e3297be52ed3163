#pragma once
// Where an aircraft short of range returns to besides a base: the nearest carrier of its owner with a
// free aircraft slot, or a tanker of its own in the air with fuel to spare. Simulation thread, under
// the simulation lock; reads confirmed state only.
#include <cstdint>

class CUnitList;
class CWorld;

// The nearer of `base` and the nearest carrier of the owner the unit's type may land on, or (unless
// `keepBase`) the nearest tanker with fuel to spare for the unit, those behind it counting double;
// the carrier or tanker becomes the unit's second unit and its hex the unit's base hex. Returns the
// base hex to head for (`base` when neither is nearer; 0 stands for no base).
uint32_t SeekCarrierOrTanker(CWorld& world, CUnitList& unit, uint32_t base, bool keepBase);
