#pragma once
// The launch of a region's strike on the opposing bloc leader: the enemy structures it aims at and
// the launch itself. Confirmed pass only; reads the confirmed copies.
#include <vector>

class CRegion;
class CUnitList;
class CWorld;
struct UnitType;

struct StrikeTarget {
  CUnitList* unit;
  float score;  // lower is a better target
};

// The weight of a structure type for the target score (the more negative, the more it is worth).
float StrikeTypeWeight(const UnitType& type);
// The structures at hex centres of the regions `region` is at war with (and not allied to), in
// ascending order of score; equal scores keep their order.
std::vector<StrikeTarget> ChooseStrikeTargets(CWorld& world, const CRegion& region);
// Chooses the launchers of the force and the region's launch facilities by the strike setting, loads
// the payload and sends the launchers at the targets. Takes the units lock.
void LaunchStrike(CWorld& world, CRegion& region, CUnitList& force);
