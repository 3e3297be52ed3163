// The region record's counters as the panels index them. Two runs of 16-bit counters lie together
// in the record and are numbered as one: the ten unit counters (units in service of the first kind
// by branch 0..3, the shown manpower and the second counter 4 and 5, units in service of the second
// kind 6..9) and the twenty-two counter words (the unit limit's base 0 and the word after it 1,
// manpower by branch 8..11, the branch counters 12..15, programmes used 16..18 and in stock 19..21).
#include "screens/region_counter_display_cases.h"

#include <optional>

#include "screens/display_case_helpers.h"
#include "world/region.h"

namespace {

constexpr int kBranches = 4;

// Unit counter k (0..9); none outside.
std::optional<int32_t> UnitCounter(const CRegion& r, int32_t k) {
  if (k >= 0 && k < 4) return r.unitsInServiceFirst[k];
  if (k >= 4 && k < 6) return r.unitCounters[k - 4];
  if (k >= 6 && k < 10) return r.unitsInServiceSecond[k - 6];
  return std::nullopt;
}

// Counter word k (0..21) of those the panels read; none for the others.
std::optional<int32_t> CounterWord(const CRegion& r, int32_t k) {
  if (k == 0) return r.unitLimitBase;
  if (k == 1) return r.word34826;
  if (k >= 8 && k < 12) return r.branchManpower[k - 8];
  if (k >= 12 && k < 16) return r.branchCounterBytes[k - 12];
  if (k >= 16 && k < 19) return r.programmeUsed[k - 16];
  if (k >= 19 && k < 22) return r.programmeStock[k - 19];
  return std::nullopt;
}

void Hand(DisplayCall& call, std::optional<int32_t> value) {
  if (value) call.HandInteger(*value);
}

// 172: unit counter k.
void BoundUnitCounter(DisplayCall& call) {
  if (const CRegion* r = call.sources.region) Hand(call, UnitCounter(*r, BoundNumber(call)));
}

template <int K>
void FixedUnitCounter(DisplayCall& call) {
  if (const CRegion* r = call.sources.region) Hand(call, UnitCounter(*r, K));
}

template <int K>
void FixedCounterWord(DisplayCall& call) {
  if (const CRegion* r = call.sources.region) Hand(call, CounterWord(*r, K));
}

// 186 and 193: the counter of branch k, or of the branch the defence panel picked for k from 4 on.
template <int First>
void BranchCounterWord(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  if (r == nullptr) return;
  const int32_t k = BoundNumber(call);
  const int32_t branch = k >= 0 && k < kBranches ? k : call.context.ui.branchFilter;
  if (branch >= 0 && branch < kBranches) Hand(call, CounterWord(*r, First + branch));
}

// 176: the region's units of branch k (structures aside).
void UnitsOfBranch(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  const int32_t k = BoundNumber(call);
  if (r != nullptr && k >= 0 && k < kBranches) call.HandInteger(r->unitCountersA[k]);
}

// 541: unit counters 2 and 3 together.
void UnitCountersTwoAndThree(DisplayCall& call) {
  if (const CRegion* r = call.sources.region) call.HandInteger(*UnitCounter(*r, 2) + *UnitCounter(*r, 3));
}

// 201: the programmes in stock.
void ProgrammesInStock(DisplayCall& call) {
  if (const CRegion* r = call.sources.region)
    call.HandInteger(*CounterWord(*r, 19) + *CounterWord(*r, 20) + *CounterWord(*r, 21));
}

constexpr CaseEntry kCases[] = {
    {172, BoundUnitCounter},     {176, UnitsOfBranch},       {186, BranchCounterWord<12>},   {190, FixedCounterWord<1>},
    {193, BranchCounterWord<8>}, {197, FixedCounterWord<0>}, {199, FixedUnitCounter<5>},     {200, FixedUnitCounter<4>},
    {201, ProgrammesInStock},    {539, BoundUnitCounter},    {541, UnitCountersTwoAndThree},
};

}  // namespace

std::span<const CaseEntry> RegionCounterDisplayCases() { return kCases; }
