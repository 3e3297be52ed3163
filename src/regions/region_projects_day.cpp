// The daily programmes of a region (their use, development and readiness) and the costs of its
// policies toward other regions.
#include <algorithm>
#include <mutex>

#include "regions/economy_inputs.h"
#include "regions/economy_math.h"
#include "regions/research_day_steps.h"

namespace {

constexpr int kProgrammeKinds = 3;
// Gain per use, by kind: ten uses of kind 0 or 1 reach the full readiness of 1, kind 2 needs
// twenty.
constexpr float kReadinessPerUse[kProgrammeKinds] = {0.1f, 0.1f, 0.05f};

namespace event {
constexpr int kProgrammeUsed = 35;
constexpr int kProgrammeUsedNews = 148;
constexpr int kProgrammeUnaffordable = 252;
constexpr int kProgrammeFinished = 261;
constexpr int kDevelopmentUnpaid = 155;
}  // namespace event

namespace policy {
constexpr uint32_t kSupport = 0x100000;
constexpr uint32_t kPressure = 0x200000;
constexpr uint32_t kEmbargo = 0x20;
constexpr uint32_t kDependentPressure = 0x400000;
constexpr uint32_t kDependentSupport = 0x800000;
}  // namespace policy

// At most one finished programme is used a day: the lowest kind asked for.
void UseProgramme(CWorld& world, CRegion& region) {
  const uint8_t requests = region.confirmed.newsFlags & 0x7;
  // Returning here leaves the request bits set, so a request made while the third facility count
  // is zero waits for a later day.
  if (requests == 0 || region.previousFacilityCounts[2] == 0) return;
  // With bits 1 and 2 both set, kind 1 is taken today and the bit of kind 2 stays for the next
  // day.
  const int k = requests & 0x1 ? 0 : requests & 0x2 ? 1 : 2;
  const uint32_t self = region.regionNumber;
  if (region.programmeStock[k] > 0) {
    const float cost = region.GetGdpcCostBase();
    if (region.treasury > cost) {
      --region.programmeStock[k];
      // The count stops at its maximum: wrapping round to 0 would wipe out the readiness that
      // UpdateReadiness derives from it.
      if (region.programmeUsed[k] < 0xFFFF) ++region.programmeUsed[k];
      region.treasury -= cost;
      region.RaiseEvent(world, self, event::kProgrammeUsed, nullptr, static_cast<uint32_t>(k), 0, 0, 0, 0, false);
      region.RaiseEventForAll(world, event::kProgrammeUsedNews, event::kProgrammeUsedNews, event::kProgrammeUsedNews,
                              event::kProgrammeUsedNews, nullptr, self, 0, 0, 0, 0);
    } else {
      region.RaiseEvent(world, self, event::kProgrammeUnaffordable, nullptr, static_cast<uint32_t>(k), 0, 0, 0, 0,
                        false);
    }
  }
  // The request is dropped whether the programme was used, too dear or out of stock, so a refused
  // one is not tried again tomorrow.
  const uint8_t cleared = static_cast<uint8_t>(~(1u << k));
  // Both copies lose the bit under one lock, otherwise the working copy would still show a request
  // that the confirmed copy has dealt with.
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  region.confirmed.newsFlags &= cleared;
  region.working.newsFlags &= cleared;
}

void DevelopProgrammes(CWorld& world, CRegion& region) {
  for (int k = 0; k < kProgrammeKinds; ++k) {
    float& daysLeft = region.programmeDaysLeft[k];
    // Without an order the countdown is forgotten, so days already paid for a cancelled order do
    // not count toward a later one.
    if (region.confirmed.programmesOnOrder[k] == 0) {
      daysLeft = 0.0f;
      continue;
    }
    // A development of no days is paid and finished in one.
    const float days = std::max(GetLevelValue(k), 1.0f);
    // Zero means not started. An order of 3 days counts 3, 2, 1, 0 and finishes on the third
    // payment, each a third of the cost.
    if (daysLeft == 0.0f) daysLeft = days;
    const float cost = region.GetDevelopmentCost(k) / days;
    // An unpaid day only pauses the work: the days left stay as they are and the same instalment
    // is asked for tomorrow.
    if (!(region.treasury > cost)) {
      region.RaiseEvent(world, region.regionNumber, event::kDevelopmentUnpaid, nullptr, 0, 0, 0, 0, 0, false);
      continue;
    }
    daysLeft -= 1.0f;
    region.treasury -= cost;
    region.dayProgrammePaid += cost;
    if (daysLeft < 1.0f) {
      {
        // The lock covers just the order counts. Each copy is tested for itself, since only the
        // confirmed count is known to be above zero here.
        std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
        for (RegionState* state : {&region.confirmed, &region.working})
          if (state->programmesOnOrder[k] > 0) --state->programmesOnOrder[k];
      }
      if (region.programmeStock[k] < 0xFFFF) ++region.programmeStock[k];
      // Back to the not started mark, so that a further order of this kind begins tomorrow with
      // its full number of days.
      daysLeft = 0.0f;
      region.RaiseEvent(world, region.regionNumber, event::kProgrammeFinished, nullptr, static_cast<uint32_t>(k), 0, 0,
                        0, 0, false);
    }
  }
}

// Readiness rises slowly toward what the used programmes give and falls at once.
void UpdateReadiness(CRegion& region) {
  for (int k = 0; k < kProgrammeKinds; ++k) {
    const float t = std::min(1.0f, static_cast<float>(region.programmeUsed[k]) * kReadinessPerUse[k]);
    float& readiness = region.programmeReadiness[k];
    // A rise closes a hundredth of the gap a day: with five uses of kind 0 the target is 0.5, and
    // readiness goes from 0 to 0.005, then to 0.00995.
    readiness = t > readiness ? (readiness * 99.0f + t) * 0.01f : t;
  }
}

// Approvals are shares: a policy never drives them below 0 (nor, as the costs cap them, above 1).
void Scale(float& approval, float factor) { approval *= std::max(factor, 0.0f); }

}  // namespace

namespace economy {

// Use comes before development, so a programme finished today can be used tomorrow at the
// earliest. Readiness comes last and already counts today's use.
void RunProgrammeDay(CWorld& world, CRegion& region) {
  UseProgramme(world, region);
  DevelopProgrammes(world, region);
  UpdateReadiness(region);
}

void RunRelationCostDay(CWorld& world, CRegion& region) {
  // A region with a parent pays nothing and moves no approval here; its cost fields keep what they
  // held.
  if (region.parentRegion != 0) return;
  float* costs = region.dayRelationCosts;
  const int last = world.HighestSlot();
  for (int j = 1; j <= last; ++j) {
    CRegion* other = world.PlayerRegion(j);
    if (j == region.regionNumber || !RegionIsActive(other, false)) continue;
    const float a = region.gdpc * other->refPopulation;
    const PolicyRow& row = region.confirmed.policyRows[j];
    const uint32_t m = row.mask;
    const float b = static_cast<float>(row.costLevel);
    if (region.confirmed.alliedSet.Has(j)) costs[1] += a * 0.0001f * 365.0f;
    if (b > 0.0f) {
      costs[0] += a * b * b * 0.01f * 365.0f;
      const float e5 = other->socialEffects[5];
      // The floor of 0.1 avoids a division by zero and limits the effect: at cost level 1 and an
      // effect of 0, civilian approval is multiplied by 0.95, at an effect of 1 by 0.995.
      const float s = std::max(e5 * e5, 0.1f);
      Scale(other->civApproval, 1.0f - b * b / s * 0.005f);
      Scale(other->milApproval, 1.0f - b * b / s * 0.002f);
    }
    if (m & policy::kSupport) {
      costs[1] += a * 0.002f * 365.0f;
      Scale(other->civApproval, 1.005f);
      Scale(other->milApproval, 1.001f);
    }
    if (m & policy::kPressure) {
      costs[0] += a * 0.001f * 365.0f;
      Scale(other->civApproval, 0.995f);
    }
    if (m & policy::kEmbargo) {
      costs[0] += a * 0.001f * 365.0f;
      Scale(other->civApproval, 0.998f);
      Scale(other->milApproval, 0.998f);
    }
    // The two dependent policies count only toward a region that has a parent; their bits are
    // ignored for the others.
    if (other->parentRegion != 0) {
      if (m & policy::kDependentPressure) {
        costs[0] += a * 0.0005f * 365.0f;
        Scale(other->civApproval, 0.995f);
      }
      if (m & policy::kDependentSupport) {
        costs[1] += a * 0.0005f * 365.0f;
        Scale(other->civApproval, 1.005f);
      }
    }
    // The cap comes after all the policies, so a rise from one can still offset a fall from
    // another before anything is cut off.
    other->milApproval = std::min(other->milApproval, 1.0f);
    other->civApproval = std::min(other->civApproval, 1.0f);
  }
  // Each of the first three costs is limited by itself to 5% of the gdp: with a gdp of 1000, none
  // exceeds 50.
  const float cap = region.gdp * 0.05f;
  for (int k = 0; k < 3; ++k) costs[k] = std::min(costs[k], cap);
  costs[3] = 0.0f;
}

}  // namespace economy
