#pragma once
// The hex sweep of the minute tick: a few steps of a 12-bit shift register per tick, each visiting
// the cells r - 1, r - 1 + 4,095, r - 1 + 2 x 4,095, ... The register runs through all 4,095
// non-zero values, so every cell is visited once every 4,095 steps, in the same order on every
// machine. A visit lets the local player's sight of the cell decay toward what it sees now, and
// moves supply: a cell cut off from its region's supply loses it, a connected one feeds its weaker
// neighbours and meets the regions around it.
//
// Neighbours off the map are skipped: taken as the cell at column 0, row 0, they would make every
// edge cell test and feed that one corner cell (docs/clock.md).
#include <array>
#include <cstdint>

#include "units/hex_step_rule.h"
#include "world/region_set.h"

class CWorld;
class CRegion;
struct HexCell;

// The register's next value: the feedback bit 0 ^ 6 ^ 8 ^ 11 enters at bit 11 as it shifts right.
constexpr uint32_t StepSweepRegister(uint32_t r) {
  const uint32_t feedback = (r ^ (r >> 6) ^ (r >> 8) ^ (r >> 11)) & 1u;
  return (r >> 1) | (feedback << 11);
}
inline constexpr uint32_t kSweepPeriod = 4095;

// The local player's sight bonus of this tick: 20 x its reconnaissance factor, truncated; 0 below 0.1.
int SightBonus(const CWorld& world);

class HexSweep {
 public:
  // The sweep over the world's map for a tick with this sight bonus. Simulation thread, under the
  // simulation lock; the world's map, regions and terrain types stay as they are meanwhile.
  HexSweep(CWorld& world, int sightBonus);

  // Runs `steps` steps from the world's register and stores the register back; returns the number
  // of cells visited.
  uint32_t Run(int32_t steps);
  // One cell's visit.
  void Visit(uint32_t cell);

 private:
  struct Neighbours {
    std::array<int32_t, 6> cells;  // -1 off the map
  };
  // How far ahead of a visit its memory is fetched: four of a step's cells.
  static constexpr uint32_t kFetchAhead = 4 * kSweepPeriod;
  void FetchCellAndChain(uint32_t cell) const;
  void FetchFirstUnit(uint32_t cell) const;
  void VisitAt(uint32_t cell, int32_t column, int32_t row);
  Neighbours NeighboursOf(int32_t column, int32_t row) const;
  bool IsMarine(const HexCell& cell) const { return rule_.IsWater(cell); }
  // A marine cell that no unit of category 6 and no open link closes.
  bool IsOpen(uint32_t cell);
  void UpdateSight(uint32_t cell, const HexCell& hex, uint8_t owner);
  bool Connected(uint32_t cell, const Neighbours& around, int supply, const RegionSet& landPassage,
                 const RegionSet& marinePassage);
  // The supply part of a visit of an owned cell whose level is above 6.
  void MoveSupply(uint32_t cell, int32_t column, int32_t row, HexCell& hex, uint8_t ownerNumber, CRegion& owner);

  CWorld& world_;
  HexStepRule rule_;
  HexCell* cells_;
  uint32_t cellCount_;
  int32_t width_;
  int32_t height_;
  bool wraps_;
  int32_t neighbourOffsets_[2][6];  // by column parity and direction, for cells off the map's edges
  uint8_t* sight_ = nullptr;        // the local player's sight grid, when upkept
  int localSlot_;
  const RegionSet* sharedSight_ = nullptr;
  int sightBonus_;
};
