// The working state read as one piece by another thread.
#include "world/region.h"

void CRegion::CopyWorkingStateTo(RegionState& out) const {
  std::lock_guard<std::recursive_mutex> hold(workingLock_);
  out = working;
}
