#pragma once
// What the screens' actions read of a region's working copy, which the posting threads and the
// simulation thread change meanwhile: read under the region's working-copy lock.
#include <mutex>

#include "world/region.h"

template <typename Read>
auto ReadWorkingCopy(const CRegion& region, Read read) {
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return read(region.State(false));
}
