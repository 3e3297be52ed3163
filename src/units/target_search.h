#pragma once
// The target searches of a unit's turn: the chain of its contact hex, its own hex and the six around
// it in the order of its facing, and the throttled search over every enemy region's units within
// its weapons' reach. All read confirmed state only, so every machine chooses the same target.
#include <array>
#include <cstdint>

class CUnitList;
class CWorld;
class HexMap;

// How much the actor would like to engage the candidate (0: not at all): its attack against the
// candidate's kind over the candidate's defence against its mode of attack.
using TargetScore = float (*)(CWorld& world, CUnitList& actor, CUnitList& candidate);
// An engagement: nonzero when a hit was applied; the target may be removed by it.
using FireFunction = int (*)(CWorld& world, CUnitList& attacker, CUnitList& target);

// The rules a fighting turn engages by.
struct EngagementRules {
  TargetScore score;
  FireFunction fire;
};

// The hex the actor fights from: an aircraft's base hex when it has one, else its own hex.
uint32_t FightingHex(const CUnitList& actor);

// The candidate's value to the actor: 0 when the actor's target mask leaves out its category, else
// the score, doubled for the actor's ordered target (confirmed word 7).
float CandidateValue(CWorld& world, CUnitList& actor, CUnitList& candidate, TargetScore score);

// The best target on the cell's chain: live units on the map and not placed, of `category` (or,
// with -1, of any category the actor's type has a range for), known to the actor's owner and its
// enemies there. Units of the actor's branch that are short of supply, fatigued, defenceless or
// marked to be spared come second; among equals the first in the chain (the lower id) wins.
CUnitList* BestTargetOnHex(CWorld& world, CUnitList& actor, uint32_t cell, int category, TargetScore score);

// The best target on the actor's contact hex among units of its own category; null when its type
// has no range for that category or the hex holds none.
CUnitList* ContactHexTarget(CWorld& world, CUnitList& actor, TargetScore score);

// The actor's hex and its six neighbours taken at facing, +60, -60, +120, -120 and 180 degrees;
// a neighbour off the map (or of a unit at no hex) is no hex (0).
std::array<uint32_t, 7> SevenHexesInFacingOrder(const HexMap& map, uint32_t hex, float facing);

// Fires at the best target of each of the seven hexes in turn that holds units at war with the
// actor's owner, until a shot is applied (true). With confirmed word 13 bit 0x800 only the actor's
// own hex is tried.
bool EngageAroundHex(CWorld& world, CUnitList& actor, TargetScore score, FireFunction fire);
