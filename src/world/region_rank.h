#pragma once
// A region's rank by a figure among the active regions.
#include <functional>

class CRegion;
class CWorld;

// 1 plus the number of active regions (slots 1..N) whose figure, as `read` takes it from each,
// beats `value` (is larger, or smaller with `lowerIsBetter`).
int RankAmongRegions(CWorld& world, const std::function<float(const CRegion&)>& read, float value, bool lowerIsBetter);
