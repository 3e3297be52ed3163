#pragma once
// The support that a structure's neighbourhood gives it: the weight of the region's supplying units
// on the hex and its six neighbours.
#include <cstdint>

class CWorld;

struct StructureSupport {
  float weight = 1.0f;     // 1.0, or the root of the summed contributions above 1.0
  bool supported = false;  // a neighbour of the owner's carries the support flag
};

// The support of `owner`'s structures on the cell.
StructureSupport StructureSupportAt(CWorld& world, uint32_t cell, int owner);
