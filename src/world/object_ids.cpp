#include "world/world.h"

namespace {
constexpr uint32_t kDrawnIdBit = 0x800000;
}  // namespace

uint32_t CWorld::DrawObjectId() {
  // Every machine of a game draws the same ids for the objects the world makes itself (scenario
  // units, links laid by scheduled actions), so the issuing region is the same everywhere: the
  // region-0 placeholder, not the region played here.
  constexpr uint32_t kIssuingRegion = 0;
  return kIssuingRegion << 24 | kDrawnIdBit | (++unitCounter & (kDrawnIdBit - 1));
}
