// The map view brought to a region's capital.
#include <mutex>

#include "regions/region.h"
#include "world/view_centre.h"
#include "world/world.h"

void CRegion::CentreViewOnCapital(CWorld& world) const {
  int16_t column = 0;
  int16_t row = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    const RegionState& s = State(this != world.localRegion);
    column = s.capitalX;
    row = s.capitalY;
  }
  if (column == 0 && row == 0) return;  // no capital
  SetViewCenter(world, column, row);
}
