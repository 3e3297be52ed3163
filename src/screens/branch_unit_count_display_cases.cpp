// 1389 reads the first kind of the region's unit counts (the units in service by branch, and its
// units by branch `unitCountersA`), 1388 the second (`unitsInServiceSecond`, and its structures by
// branch `unitCountersB`), as the region counters number them. The bound number v picks: 3 the four
// branches' units together, 2 the counts of branches 2 and 3 together, 0 and 1 that branch's count;
// above 3 the branch the defence panel picked stands for it. The unit counts change as units come and
// go in a tick: they are read under the simulation lock, taken only when it is free at once.
#include "screens/branch_unit_count_display_cases.h"

#include <numeric>

#include "screens/display_case_helpers.h"
#include "screens/simulation_try_lock.h"
#include "world/region.h"

namespace {

constexpr int32_t kBranches = 4;

template <auto Counts, auto Totals>
void UnitsByBranch(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  if (r == nullptr) return;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return KeepAsShown(call);
  int32_t v = BoundNumber(call);
  if (v >= kBranches) v = call.context.ui.branchFilter;
  const auto& counts = r->*Counts;
  const auto& totals = r->*Totals;
  if (v == 3) {
    call.HandInteger(std::accumulate(std::begin(totals), std::end(totals), int32_t{0}));
  } else if (v == 2) {
    call.HandInteger(int32_t{counts[2]} + int32_t{counts[3]});
  } else if (v >= 0 && v < 2) {
    call.HandInteger(counts[v]);
  }
}

constexpr CaseEntry kCases[] = {
    {1388, UnitsByBranch<&CRegion::unitsInServiceSecond, &CRegion::unitCountersB>},
    {1389, UnitsByBranch<&CRegion::unitsInServiceFirst, &CRegion::unitCountersA>},
};

}  // namespace

std::span<const CaseEntry> BranchUnitCountDisplayCases() { return kCases; }
