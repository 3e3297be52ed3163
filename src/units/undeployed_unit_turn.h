#pragma once
// The turns of the units waiting in their region's reserve off the map (the undeployed table, pass B
// of the unit tick): disbanding when ordered, boarding a carrier, the deployment of large transports
// and of units flagged for deployment, and the reserve's own resupply. Simulation thread, under the
// simulation lock; they read the confirmed order block and confirmed region state only.
#include <cstdint>
#include <optional>

class CUnitList;
class CWorld;

// Transport types that carry fewer than this (after the quartering of a type that counts by element)
// do not leave the reserve for a boarding order: their orders are dropped instead.
inline constexpr int kDeployingTransportCapacity = 4;
// The readiness levels above which a reserve unit is flagged for deployment: by its owner's tempo, and
// for a unit of poor readiness by chance.
inline constexpr int kTempoReadiness = 120;
inline constexpr int kPoorUnitReadiness = 80;

// A reserve unit (categories 0..3) that is not attached to a carrier. The raw delay of its next turn,
// or nothing when the turn ended early (disbanded, removed): its entry is not to be touched.
std::optional<int32_t> RunUndeployedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged);

// A reserve unit attached to a carrier (flag 0x800). The raw delay, or nothing when the turn ended
// early (disbanded, or boarding still under way: due again at the next tick).
std::optional<int32_t> RunAttachedUndeployedUnitTurn(CWorld& world, CUnitList& unit, bool wasUnchanged);

// Whether the reserve unit's deployment flagging picks it on the current day: by readiness and tempo,
// by chance for a poor unit, or by its owner's sharing policy.
bool PicksForDeployment(CWorld& world, const CUnitList& unit);
