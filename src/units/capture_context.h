#pragma once
// What the steps of one capture share: the call's arguments, the notices it sends and the region
// relations its tests read (all in the confirmed copies).
#include <cstdint>

#include "world/region.h"

class CUnitList;
class CWorld;

namespace capture_notice {
inline constexpr uint16_t kLost = 1;
inline constexpr uint16_t kThreatened = 4;
inline constexpr uint16_t kFront = 7;
inline constexpr uint16_t kAttacked = 8;
inline constexpr uint16_t kCapitalOrCity = 12;
inline constexpr uint16_t kGarrison = 13;
inline constexpr uint16_t kSupply = 14;
inline constexpr uint16_t kBuiltUp = 15;
}  // namespace capture_notice

inline constexpr uint32_t kWarRelation = relation_mask::kAtWar;
inline constexpr uint8_t kOccupancyContested = 0x40;  // occupancy bit 6
inline constexpr uint8_t kOccupancyUnits = 0x0F;      // occupancy bits 0-3

struct CaptureCall {
  CWorld& world;
  int taker;
  uint32_t mask;
  int branch;
  bool quiet;
  bool force;
  uint32_t spare;
  bool WarCapture() const { return (mask & kWarRelation) != 0; }
};

// The region of a number, or null (0 and numbers outside the table have none).
CRegion* CaptureRegion(CWorld& world, int number);
// The region number of the region's parent, 0 when it has none.
int ParentRegionOf(CWorld& world, int number);
// The parent region, else the region itself.
int ParentOrSelf(CWorld& world, int number);
bool RegionsAtWar(CWorld& world, int region, int other);
bool RegionsAllied(CWorld& world, int region, int other);
// `other` is allied to `region` or set in its treaty-10 set.
bool AlliedOrTreaty10(CWorld& world, int region, int other);

// Pushes a notice for `region` when this machine runs its AI (the local region, or one this host
// acts for); `withNeighbours` repeats it at the hex's neighbours as well (hex first, then directions 5
// down to 0). A notice about a unit names it (`targetUnitId`), so the AI seeks it where it stands.
void PushCaptureNotice(CWorld& world, int region, uint16_t kind, uint32_t cell, uint32_t weight, uint32_t size,
                       bool withNeighbours, uint32_t targetUnitId = 0);
// The session's notice option (how far notices spread).
int NoticeOption(const CWorld& world);

// Neighbourhood step: may take open neighbours; returns how many hexes it took.
int32_t CaptureNeighbourhood(CaptureCall& call, uint32_t cell, bool widen);

// The cell next to `cell` in `direction` (0..5), or UINT32_MAX off the map.
uint32_t NeighbourCell(CWorld& world, uint32_t cell, int direction);

// The centre structure of the hex (live, at the centre position), or null.
CUnitList* CentreStructure(CWorld& world, uint32_t cell);
