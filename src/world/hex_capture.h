#pragma once
// Hex ownership changes that structures and hex commands call: taking a hex for a region and
// reviewing the units bound for a hex whose holder changes.
// Stand-ins until capture is built: CaptureHex only hands the hex itself to the region (no
// neighbours, events, notices or population); ReviewUnitsBoundForHex changes nothing.
#include <cstdint>

class CWorld;

// Takes the hex for `newOwner`; returns the number of hexes taken (0 when it already was its own,
// or for a cell off the map or an owner that is not an active region).
int32_t CaptureHex(CWorld& world, uint32_t cell, int newOwner, bool widen, uint32_t relationMask, int branchKind,
                   bool quiet, bool force);

// Reviews the units of the hex's owner that are bound for the hex: reserve units that became
// affordable are woken, others handed to `region` (or -1 for none). `kindFilter` -1 reviews all kinds.
void ReviewUnitsBoundForHex(CWorld& world, uint32_t cell, bool absorb, bool handOver, int region, int kindFilter);
