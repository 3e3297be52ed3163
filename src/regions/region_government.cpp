// Government, capital and world market: the appliers that change what a region is rather than what
// it holds. Each follows the pending-change protocol: the immediate pass changes the working copy
// and raises the counter, the confirmed pass changes the confirmed copy and makes the counter step.
#include <cmath>
#include <mutex>

#include "platform/debug_trace.h"
#include "regions/capital_city_type.h"
#include "regions/hex_commands.h"
#include "world/cell_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kCapitalMovedEvent = 328;
constexpr int kWorldMarketLeftEvent = 94;
constexpr int kWorldMarketJoinedEvent = 95;

bool HasCapital(const RegionState& state) { return state.capitalX != 0 || state.capitalY != 0; }

// The fee for joining the world market: a share of a day's GDP that falls as the region keeps its
// word in the world. Never more than nothing when GDP is not a usable number.
float WorldMarketEntryFee(const CRegion& region) {
  const float fee = 0.05f * (0.02f - 0.01f * region.worldIntegrity) * region.gdp;
  return std::isfinite(fee) ? fee : 0.0f;
}

}  // namespace

void CRegion::SetGovernmentChange(CWorld&, bool confirmed, int govType) {
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  const uint8_t type = static_cast<uint8_t>(govType);
  State(confirmed).pendingGovType = type;
  if (confirmed && type != 0) {
    this->govType = type;
    this->confirmed.pendingGovType = 0;
    if (working.pendingGovType == type) working.pendingGovType = 0;
  }
  FinishChange(confirmed);
}

void CRegion::SetCapital(CWorld& world, bool confirmed, uint32_t hex, bool quiet) {
  const std::optional<uint32_t> cell = CommandHexCell(world, hex);
  const HexCell* target = cell ? world.map.Cell(*cell) : nullptr;
  if (target == nullptr || target->LoadOwner() != regionNumber || (target->cellFlags & hex_cell_flags::kCity) == 0) {
    // Refused. The confirmed pass puts back what the immediate pass may have shown; the executor
    // balances the counter for a command whose immediate pass counted.
    if (confirmed) {
      std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
      working.capitalX = this->confirmed.capitalX;
      working.capitalY = this->confirmed.capitalY;
    }
    if (confirmed) DebugTrace("VT: capital of region %d refused: hex %08x is not its own city\n", regionNumber, hex);
    return;
  }
  const uint32_t position = CellPosition(world.map, *cell);
  const RegionState& before = State(confirmed);
  const uint32_t oldPosition =
      static_cast<uint16_t>(before.capitalX) | static_cast<uint32_t>(static_cast<uint16_t>(before.capitalY)) << 16;
  if (confirmed && HasCapital(before) && !quiet)
    RaiseEventForAll(world, kCapitalMovedEvent, kCapitalMovedEvent, kCapitalMovedEvent, kCapitalMovedEvent, nullptr,
                     regionNumber, position, oldPosition, 0, 0);
  ApplyChange(confirmed, [&](RegionState& state) {
    state.capitalX = static_cast<int16_t>(position & 0xFFFF);
    state.capitalY = static_cast<int16_t>(position >> 16);
  });
  if (confirmed) {
    RetypeCityUnitAt(world, position);
    if (oldPosition != 0 && oldPosition != position) RetypeCityUnitAt(world, oldPosition);
  }
}

void CRegion::SetWorldMarketMember(CWorld& world, bool confirmed, int member) {
  if (confirmed && member == 0) {
    RaiseEventForAll(world, kWorldMarketLeftEvent, kWorldMarketLeftEvent, kWorldMarketLeftEvent, kWorldMarketLeftEvent,
                     nullptr, regionNumber, 0, 0, 0, 0);
    ApplyPoliticalEffects(world, -0.2f, 1.0f, 0.5f, 0.0f, 0.0f, 0.25f, -0.5f);
  } else if (confirmed && (this->confirmed.stateFlags & state_flags::kWorldMarketMember) == 0) {
    treasury -= WorldMarketEntryFee(*this);
    RaiseEventForAll(world, kWorldMarketJoinedEvent, kWorldMarketJoinedEvent, kWorldMarketJoinedEvent,
                     kWorldMarketJoinedEvent, nullptr, regionNumber, 0, 0, 0, 0);
    ApplyPoliticalEffects(world, 0.1f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f);
  }
  ApplyChange(confirmed, [&](RegionState& state) {
    if (confirmed)
      state.stateFlags &= ~state_flags::kWorldMarketChangePending;
    else
      state.stateFlags |= state_flags::kWorldMarketChangePending;
    if (member != 0)
      state.stateFlags |= state_flags::kWorldMarketMember;
    else
      state.stateFlags &= ~state_flags::kWorldMarketMember;
  });
}
