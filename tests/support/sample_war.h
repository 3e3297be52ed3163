#pragma once
// The sample game made ready for war, for the tests that prove fighting runs alike everywhere and the
// benchmarks that time it: the armed types' reach lengthened and their supply need per shot cut, so
// that armies sent at each other meet within reach and keep firing; order
// types 1 (the plain move) and 2 (a move pursuing the order's target unit), every region's units
// free to enter the ground of regions at war with it, the units filed as a new game's session start
// files them, and the regions' fighting units listed by region.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/result_codes.h"
#include "world/simulation_tables.h"

class CUnitList;
class CWorld;

namespace sample_war {

inline constexpr uint32_t kMoveOrder = 1;
inline constexpr uint32_t kPursueOrder = 2;
inline constexpr int kRegions = 7;

// Order types 1 and 2 for the length of a test.
class ScopedWarOrders {
 public:
  ScopedWarOrders();
  ~ScopedWarOrders();
  ScopedWarOrders(const ScopedWarOrders&) = delete;
  ScopedWarOrders& operator=(const ScopedWarOrders&) = delete;

 private:
  std::vector<OrderDefinition> saved_;
};

// Loads the sample game into `world` and readies it for war; the loader's result.
ResultCode BuildSampleWar(CWorld& world);

// The sample at war with its carriers, launchers and agents at work: every region at war with every
// other, each fighter pursuing the nearest enemy, and every region giving its air wings leave to fly
// and its single-shot weapons (the rockets) leave to be launched.
ResultCode BuildSampleWarWithCarriers(CWorld& world);

// Regions `a` and `b` at war on both copies of their states, as a confirmed declaration leaves them.
void SetAtWar(CWorld& world, int a, int b);

// Every fighter of a region at war ordered to pursue the nearest enemy fighter.
void OrderAtTheNearestEnemy(CWorld& world);

// A live unit on the map, not carried, not a structure, not an agent bound to its bureau, that can
// move.
bool IsFighter(const CUnitList& unit);

// The ids of each region's fighters.
std::map<int, std::vector<uint32_t>> FightersByRegion(CWorld& world);

struct Strengths {
  float total = 0;
  size_t units = 0;
};
// The strength of those of `fighters` that still live, and their count.
Strengths FightingStrength(CWorld& world, const std::map<int, std::vector<uint32_t>>& fighters);

// Whether some unit of the world is dead and waits for its record to be reclaimed.
bool HasDeadUnitAwaitingReclaim(CWorld& world);

}  // namespace sample_war
