#include "sim/hex_sweep.h"

#include <algorithm>
#include <atomic>

#include "platform/float_mode.h"
#include "units/hex_move_cost.h"
#include "world/hex_position.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr uint8_t kBaseSight[4] = {30, 60, 120, 240};  // by the two low bits of the cell flags
constexpr int kSightDecay = 10;
constexpr int kHighestSight = 254;
constexpr float kLeastReconnaissance = 0.1f;
constexpr float kSightPerReconnaissance = 20.0f;

constexpr uint8_t kSupplyHeld = 0x20;     // terrain byte: the level neither decays nor is cut off
constexpr uint8_t kSupplyByWater = 0x40;  // terrain byte: supply passes to and from water here
constexpr uint32_t kMarineTerrain = 0x1;  // terrain type flag: water
constexpr int kLowestMovingSupply = 6;    // levels up to this neither spread nor are cut off
constexpr int kCutOffLoss = 60;
constexpr int kCapPerClosedNeighbour = 42;
constexpr int kFullCap = 255;


// A unit that closes a marine cell: placed, not dead, not held back, of a type and of category 6.
constexpr uint32_t kPlacedUnit = 0x2000;
constexpr uint8_t kClosingCategory = 6;

bool ClosesWater(const CUnitList& unit) {
  const uint32_t flags = unit.rec.flags;
  return (flags & kPlacedUnit) != 0 && (flags & (unit_flags::kDead | unit_flags::kHeldBack)) == 0 &&
         unit.rec.typeNumber != 0 && unit.rec.category == kClosingCategory;
}

// A link of either slot with an end present, neither under construction nor closed, while the
// cell's link countdown runs.
bool HasOpenLink(const HexCell& cell) {
  if (cell.LoadLinkCountdown() == 0) return false;
  const uint8_t flags = cell.LoadLinkFlags(true);
  for (const uint8_t half : {static_cast<uint8_t>(flags & 0xF), static_cast<uint8_t>(flags >> 4)}) {
    if ((half & hex_link_bits::kEndsPresent) != 0 &&
        (half & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0)
      return true;
  }
  return false;
}

}  // namespace

int SightBonus(const CWorld& world) {
  const CRegion* local = world.localRegion;
  if (local == nullptr || !(local->reconnaissanceFactor >= kLeastReconnaissance)) return 0;
  return std::min(platform::TruncateToInt32(local->reconnaissanceFactor * kSightPerReconnaissance), kHighestSight);
}

HexSweep::HexSweep(CWorld& world, int sightBonus)
    : world_(world),
      cells_(world.map.Cells().data()),
      cellCount_(world.map.CellCount()),
      width_(static_cast<int32_t>(world.map.Width())),
      height_(static_cast<int32_t>(world.map.Height())),
      wraps_(world.map.Wraps()),
      localSlot_(world.gameState.localSlot),
      sightBonus_(sightBonus) {
  for (size_t t = 0; t < marineTerrain_.size() && t < world.terrainTypes.size(); ++t)
    marineTerrain_[t] = (world.terrainTypes[t].terrainFlags & kMarineTerrain) != 0;
  const bool sightKept = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  if (sightKept && world.fogOfWarHexes.size() == cellCount_) sight_ = world.fogOfWarHexes.data();
  if (world.localRegion != nullptr) sharedSight_ = &world.localRegion->confirmed.sharingSet30;
}

uint32_t HexSweep::Run(int32_t steps) {
  uint32_t& stored = world_.gameState.sweepRegister;
  uint32_t r = stored == 0 ? 1 : stored;
  uint32_t visits = 0;
  for (int32_t step = 0; step < steps; ++step) {
    r = StepSweepRegister(r);
    for (uint32_t cell = r - 1; cell < cellCount_; cell += kSweepPeriod) {
      Visit(cell);
      ++visits;
    }
  }
  stored = r;
  return visits;
}

HexSweep::Neighbours HexSweep::NeighboursOf(uint32_t cell) const {
  const int32_t column = static_cast<int32_t>(cell % static_cast<uint32_t>(width_));
  const int32_t row = static_cast<int32_t>(cell / static_cast<uint32_t>(width_));
  Neighbours result;
  for (int d = 0; d < kDirectionCount; ++d) {
    int32_t nextColumn = column + kDirectionColumnStep[d];
    const int32_t nextRow = row + kDirectionRowStep[column & 1][d];
    result.cells[d] = -1;
    if (nextRow < 0 || nextRow >= height_) continue;
    if (nextColumn < 0 || nextColumn >= width_) {
      if (!wraps_) continue;
      nextColumn = nextColumn < 0 ? nextColumn + width_ : nextColumn - width_;
    }
    result.cells[d] = nextRow * width_ + nextColumn;
  }
  return result;
}

bool HexSweep::IsMarine(const HexCell& cell) const { return marineTerrain_[cell.TerrainIndex()]; }

bool HexSweep::IsOpen(uint32_t cell) {
  const HexCell& hex = cells_[cell];
  if (!IsMarine(hex) || HasOpenLink(hex)) return false;
  bool closed = false;
  world_.ForEachUnitOnHex(cell, [&](const CUnitList& unit) {
    closed = ClosesWater(unit);
    return !closed;
  });
  return !closed;
}

void HexSweep::Visit(uint32_t cell) {
  HexCell& hex = cells_[cell];
  const uint8_t owner = hex.LoadOwner();
  if (sight_ != nullptr) UpdateSight(cell, hex, owner);
  if (owner == 0) return;
  // An owner byte that names no region supplies nothing, like an unowned cell.
  CRegion* region = world_.PlayerRegion(owner);
  if (region == nullptr) return;
  if (hex.coverage > kLowestMovingSupply) MoveSupply(cell, hex, owner, *region);
  if (hex.coverage != 0 && (hex.terrain & kSupplyHeld) == 0) hex.StoreCoverage(static_cast<uint8_t>(hex.coverage - 1));
}

void HexSweep::UpdateSight(uint32_t cell, const HexCell& hex, uint8_t owner) {
  // The window thread reads the grid for the map while the sweep writes it.
  std::atomic_ref<uint8_t> grid(sight_[cell]);
  const int seen = grid.load(std::memory_order_relaxed);
  const int decayed = seen > kSightDecay ? seen - kSightDecay : 0;
  int target = sightBonus_;
  if (owner != 0 && (owner == localSlot_ || (sharedSight_ != nullptr && sharedSight_->Has(owner))))
    target += kBaseSight[hex.LoadCellFlags() & 0x3];
  const int next = std::max(decayed, target);
  if (next != seen) grid.store(static_cast<uint8_t>(std::min(next, kHighestSight)), std::memory_order_relaxed);
}

void HexSweep::MoveSupply(uint32_t cell, HexCell& hex, uint8_t ownerNumber, CRegion& owner) {
  const int supply = hex.coverage;
  const bool held = (hex.terrain & kSupplyHeld) != 0;
  const RegionSet& landPassage = owner.confirmed.sharingSet13;
  const RegionSet& marinePassage = owner.confirmed.sharingSet15;
  const Neighbours around = NeighboursOf(cell);

  if (!held) {
    // Cut off unless a stronger neighbour of a region whose supply joins this one's reaches it.
    const bool open = IsOpen(cell);
    bool connected = false;
    for (const int32_t n : around.cells) {
      if (n < 0 || cells_[n].coverage <= supply) continue;
      if (!open && IsOpen(static_cast<uint32_t>(n))) continue;
      if (open && !IsMarine(cells_[n]) && (cells_[n].terrain & kSupplyByWater) == 0) continue;
      if ((open ? marinePassage : landPassage).Has(cells_[n].LoadOwner())) {
        connected = true;
        break;
      }
    }
    if (!connected) {
      hex.StoreCoverage(static_cast<uint8_t>(supply < kCutOffLoss ? 0 : supply - kCutOffLoss));
      return;
    }
  }

  const bool marine = IsMarine(hex);
  const uint32_t position = PackHexPosition(static_cast<int>(cell % static_cast<uint32_t>(width_)),
                                            static_cast<int>(cell / static_cast<uint32_t>(width_)));
  int cap = kFullCap;
  for (int d = 0; d < kDirectionCount; ++d) {
    const int32_t n = around.cells[d];
    if (n < 0) continue;
    HexCell& next = cells_[n];
    const uint8_t nextOwner = next.LoadOwner();
    if (!marine && !landPassage.Has(nextOwner)) {
      cap -= kCapPerClosedNeighbour;
    } else if (next.coverage < supply - kLowestMovingSupply) {
      // Supply moves as ships would over water and as the land supply group over land.
      uint32_t cost = 0;
      if (IsMarine(next) && ((hex.terrain & kSupplyByWater) != 0 || marine))
        cost = HexStepCost(
            world_, position, d,
            StepRules{.group = kNavalGroup, .allowedOwners = &marinePassage, .navalMode = true, .crossingCheck = true});
      cost = std::max(
          cost,
          HexStepCost(world_, position, d,
                      StepRules{.group = kLandSupplyGroup, .allowedOwners = &landPassage, .crossingCheck = true}));
      if (cost > 0) {
        const int level = next.coverage;
        const int spread = supply - static_cast<int>(std::min<uint32_t>(cost, 255));
        next.StoreCoverage(static_cast<uint8_t>(std::max(level, std::min(spread, level + supply / 10 + 1))));
      }
    }
    if (nextOwner != ownerNumber) {
      owner.dayContactSet.Add(nextOwner);
      owner.borderSet.Add(nextOwner);
    }
  }
  hex.StoreCoverage(static_cast<uint8_t>(std::min(static_cast<int>(hex.coverage), cap)));
}
