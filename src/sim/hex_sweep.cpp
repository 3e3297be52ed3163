#include "sim/hex_sweep.h"

#include <algorithm>
#include <atomic>

#include "platform/float_mode.h"
#include "units/unit_numbers.h"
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
      rule_(world),
      cells_(world.map.Cells().data()),
      cellCount_(world.map.CellCount()),
      width_(static_cast<int32_t>(world.map.Width())),
      height_(static_cast<int32_t>(world.map.Height())),
      wraps_(world.map.Wraps()),
      localSlot_(world.gameState.localSlot),
      sightBonus_(sightBonus) {
  const bool sightKept = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  if (sightKept && world.fogOfWarHexes.size() == cellCount_) sight_ = world.fogOfWarHexes.data();
  if (world.localRegion != nullptr) sharedSight_ = &world.localRegion->confirmed.sharingSet30;
  for (int parity = 0; parity < 2; ++parity)
    for (int d = 0; d < kDirectionCount; ++d)
      neighbourOffsets_[parity][d] = kDirectionRowStep[parity][d] * width_ + kDirectionColumnStep[d];
}

uint32_t HexSweep::Run(int32_t steps) {
  uint32_t& stored = world_.gameState.sweepRegister;
  uint32_t r = stored == 0 ? 1 : stored;
  uint32_t visits = 0;
  if (width_ <= 0) steps = 0;
  // The cells of a step lie kSweepPeriod apart: their columns and rows follow by addition.
  const int32_t columnStride = static_cast<int32_t>(kSweepPeriod % static_cast<uint32_t>(std::max(width_, 1)));
  const int32_t rowStride = static_cast<int32_t>(kSweepPeriod / static_cast<uint32_t>(std::max(width_, 1)));
  for (int32_t step = 0; step < steps; ++step) {
    r = StepSweepRegister(r);
    int32_t column = static_cast<int32_t>((r - 1) % static_cast<uint32_t>(width_));
    int32_t row = static_cast<int32_t>((r - 1) / static_cast<uint32_t>(width_));
    for (uint32_t cell = r - 1; cell < cellCount_; cell += kSweepPeriod) {
      if (cell + 2 * kFetchAhead < cellCount_) FetchCellAndChain(cell + 2 * kFetchAhead);
      if (cell + kFetchAhead < cellCount_) FetchFirstUnit(cell + kFetchAhead);
      VisitAt(cell, column, row);
      ++visits;
      column += columnStride;
      row += rowStride;
      if (column >= width_) {
        column -= width_;
        ++row;
      }
    }
  }
  stored = r;
  return visits;
}

// The cells of a step lie a period apart, so a visit would wait on memory for its cell, the head of
// its unit chain and the first unit on it (the step cost looks for a facility there): the cell and the
// chain head are fetched two strides ahead, the unit the head names one stride ahead.
void HexSweep::FetchCellAndChain(uint32_t cell) const {
  __builtin_prefetch(&cells_[cell], 1);
  __builtin_prefetch(world_.map.ChainHead(cell));
}

void HexSweep::FetchFirstUnit(uint32_t cell) const {
  if (const CUnitList* unit = world_.map.ChainHead(cell)->load(std::memory_order_relaxed))
    __builtin_prefetch(&unit->rec.flags);
}

void HexSweep::Visit(uint32_t cell) {
  if (width_ <= 0 || cell >= cellCount_) return;
  VisitAt(cell, static_cast<int32_t>(cell % static_cast<uint32_t>(width_)),
          static_cast<int32_t>(cell / static_cast<uint32_t>(width_)));
}

HexSweep::Neighbours HexSweep::NeighboursOf(int32_t column, int32_t row) const {
  Neighbours result;
  // Away from the map's edges a neighbour lies a fixed number of cells away for each parity.
  if (column > 0 && column + 1 < width_ && row > 0 && row + 1 < height_) {
    const int32_t cell = row * width_ + column;
    for (int d = 0; d < kDirectionCount; ++d) result.cells[d] = cell + neighbourOffsets_[column & 1][d];
    return result;
  }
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

void HexSweep::VisitAt(uint32_t cell, int32_t column, int32_t row) {
  HexCell& hex = cells_[cell];
  const uint8_t owner = hex.LoadOwner();
  if (sight_ != nullptr) UpdateSight(cell, hex, owner);
  if (owner == 0) return;
  // An owner byte that names no region supplies nothing, like an unowned cell.
  CRegion* region = world_.PlayerRegion(owner);
  if (region == nullptr) return;
  if (hex.coverage > kLowestMovingSupply) MoveSupply(cell, column, row, hex, owner, *region);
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

void HexSweep::MoveSupply(uint32_t cell, int32_t column, int32_t row, HexCell& hex, uint8_t ownerNumber,
                          CRegion& owner) {
  const int supply = hex.coverage;
  const bool held = (hex.terrain & kSupplyHeld) != 0;
  // Copies the compiler may keep at hand across the cells' atomic loads; the sweep changes neither.
  const RegionSet landPassage = owner.confirmed.sharingSet13;
  const RegionSet marinePassage = owner.confirmed.sharingSet15;
  const HexStepRule rule = rule_;
  const Neighbours around = NeighboursOf(column, row);

  if (!held && !Connected(cell, around, supply, landPassage, marinePassage)) {
    hex.StoreCoverage(static_cast<uint8_t>(supply < kCutOffLoss ? 0 : supply - kCutOffLoss));
    return;
  }

  const bool marine = IsMarine(hex);
  const bool byWater = marine || (hex.terrain & kSupplyByWater) != 0;
  // Supply moves as ships would over water and as the land supply group over land. What leaving the
  // cell costs each, and the regions its owner may cross into, are worked out once a visit.
  const StepRules navalRules{
      .group = kNavalGroup, .allowedOwners = &marinePassage, .navalMode = true, .crossingCheck = true};
  const StepRules landRules{.group = kLandSupplyGroup, .allowedOwners = &landPassage, .crossingCheck = true};
  const uint32_t position = PackHexPosition(column, row);
  const HexCell* named = rule.NamedCell(cell);
  HexDeparture land = rule.Depart(position, named, cell, landRules);
  HexDeparture naval;
  bool navalMade = false;
  RegionSet navalEntry, landEntry;
  int cap = kFullCap;
#pragma GCC unroll 6
  for (int d = 0; d < kDirectionCount; ++d) {
    const int32_t n = around.cells[d];
    if (n < 0) continue;
    HexCell& next = cells_[n];
    const uint8_t nextOwner = next.LoadOwner();
    const bool crossing = nextOwner != ownerNumber;
    if (crossing) {
      owner.dayContactSet.Add(nextOwner);
      owner.borderSet.Add(nextOwner);
    }
    if (!marine && !landPassage.Has(nextOwner)) {
      cap -= kCapPerClosedNeighbour;
      continue;
    }
    // A weaker neighbour takes what the step leaves, at most a tenth of the supply and one more.
    // Whether it is weaker is a toss-up from cell to cell: the step's cost is worked out for every
    // neighbour and the weaker ones take the new level without a branch.
    const uint32_t to = static_cast<uint32_t>(n);
    if (crossing && land.entrySet == nullptr) {
      landEntry = owner.EntrySet(kGroundBranch, nullptr);
      land.entrySet = &landEntry;
    }
    uint32_t cost = rule.StepToCell(land, d, to, landRules);
    if (byWater && IsMarine(next)) {
      if (!navalMade) naval = rule.Depart(position, named, cell, navalRules);
      navalMade = true;
      if (crossing && naval.entrySet == nullptr) {
        navalEntry = owner.EntrySet(kNavalBranch, nullptr);
        naval.entrySet = &navalEntry;
      }
      cost = std::max(cost, rule.StepToCell(naval, d, to, navalRules));
    }
    const int level = next.coverage;
    const int spread = supply - static_cast<int>(std::min<uint32_t>(cost, 255));
    const int raised = std::max(level, std::min(spread, level + supply / 10 + 1));
    const bool feeds = (level < supply - kLowestMovingSupply) & (cost > 0);
    next.StoreCoverage(static_cast<uint8_t>(level + ((raised - level) & -static_cast<int>(feeds))));
  }
  hex.StoreCoverage(static_cast<uint8_t>(std::min(static_cast<int>(hex.coverage), cap)));
}

// Whether a stronger neighbour of a region whose supply joins this one's reaches the cell. Whether a
// neighbour is stronger is a toss-up: every neighbour is looked at and the answers are or-ed.
bool HexSweep::Connected(uint32_t cell, const Neighbours& around, int supply, const RegionSet& landPassage,
                         const RegionSet& marinePassage) {
  const bool open = IsOpen(cell);
  const RegionSet& passage = open ? marinePassage : landPassage;
  bool connected = false;
#pragma GCC unroll 6
  for (const int32_t n : around.cells) {
    if (n < 0) continue;
    const HexCell& next = cells_[n];
    // An open cell draws over water and where supply passes by water; a closed one from anything but
    // open water.
    const bool reaches = open ? IsMarine(next) || (next.terrain & kSupplyByWater) != 0
                              : !(IsMarine(next) && IsOpen(static_cast<uint32_t>(n)));
    connected |= (next.coverage > supply) & reaches & passage.Has(next.LoadOwner());
  }
  return connected;
}
