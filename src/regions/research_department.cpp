// The research department's daily step: its minister moves the three research levels (the
// "milspendresearch" level, the second and the third) one step toward targets set by the money in
// the treasury, the defence level, the region's research points and the pushes that other
// departments ask for, or economises when told to; then the department's two 50-day averages.
#include <algorithm>
#include <cstdint>

#include "regions/cabinet_steps.h"
#include "world/world.h"

namespace {

constexpr uint32_t kOrdersAskingResearch = 0x100u | 0x800u | 0x4000u;
constexpr uint32_t kAdviceResearch = 0x80000u;
constexpr uint32_t kPushMask = 0x32C0004u;        // bits of c that push the research levels up
constexpr uint32_t kPushSecondMask = 0x32C0000u;  // bits that push the second level further
constexpr uint32_t kEconomise = 0x2;
constexpr uint32_t kPushFirst = 0x4;
constexpr uint32_t kKeepThird = 0x8;
constexpr uint32_t kOptionHandsOff = 1u << 20;  // the minister only advises
constexpr int kEventResearchLagging = 16;

constexpr float kDeepDebt = -1e9f;
constexpr float kDependentDebtLine = 1e9f;
constexpr float kBalanceStep = 0.005f;

// The levels in the order of their state words: 61 ("milspendresearch"), 62, 63.
struct Levels {
  float first;
  float second;
  float third;
};

struct Inputs {
  float m;         // (second skill + 0.1) x 0.1
  float wealth;    // the treasury factor t: 4 above 1e10, 2 above 1e9, else 1
  bool push;       // c & kPushMask
  bool hasPoints;  // the region has research points
  float defence;   // the defence level
  float money;     // the treasury
  bool dependent;  // the region has a parent region
};

void Economise(const Inputs& in, Levels& l) {
  if (in.money < kDeepDebt || (in.dependent && in.money < kDependentDebtLine)) {
    l = {0.05f, 0.1f, 0.1f};
    return;
  }
  if (in.money < 0.0f) {
    l = {l.first * 0.5f, l.second * 0.5f, l.third * 0.5f};
    return;
  }
  const float p = in.hasPoints ? 0.2f : 0.0f;
  const float d = in.defence * 0.025f;
  const float a = in.push ? 0.4f : 0.1f;
  l.second = StepDownAbove(l.second, p + a + d + in.m);
  l.third = StepDownAbove(l.third, p + a + d + in.m);
  l.first = StepDownAbove(l.first, in.m + a);
}

// One step up: level x 1.004 + 0.001 while below the target.
float GrowToward(float level, float target) { return level < target ? level * 1.004f + 0.001f : level; }

void Grow(const Inputs& in, Levels& l) {
  const float a = in.push ? 0.4f : 0.2f;
  const float p = in.hasPoints ? 0.25f : 0.0f;
  const float d = in.defence * 0.2f;
  l.second = GrowToward(l.second, std::min(a * in.wealth + p + d + in.m, 0.99f));
  l.third = GrowToward(l.third, std::min(a * in.wealth + (in.hasPoints ? 0.5f : 0.0f) + d + in.m, 1.99f));
  l.first = GrowToward(l.first, std::min(a * in.wealth + p + in.m, 0.99f));
}

void Move(float& from, float& to) {
  from -= kBalanceStep;
  to += kBalanceStep;
}

// A slow research rate shifts money to the third level; a fast one, when pushed, shifts it back.
void Balance(float rate, uint32_t c, bool push, Levels& l) {
  if (rate < 0.6f && l.third < 0.4f) {
    if (l.second > 0.4f && !push) Move(l.second, l.third);
    if (l.first > 0.4f && (c & kPushFirst) == 0) Move(l.first, l.third);
  }
  if (rate > 1.0f && push && l.third > 0.9f && (c & kKeepThird) == 0) {
    if (l.second < 0.9f) Move(l.third, l.second);
    if (l.first < 0.9f) Move(l.third, l.first);
  }
}

}  // namespace

void CRegion::UpdateResearch(CWorld& world) {
  const SettingRow& row = confirmed.settingRows[department::kResearch];
  if (!DepartmentActs(row)) return;
  const uint32_t advice = (row.orders & kOrdersAskingResearch) != 0 ? kAdviceResearch : 0;
  const uint32_t c = row.advice | advice | row.orders;
  const float rate = researchRate;  // the cost rate after the salary, operations and intelligence rates
  const float* words = confirmed.researchLevels;
  Levels levels{words[0], words[1], words[2]};

  if (rate < 0.5f && levels.third < 0.5f && levels.first < 0.5f && (row.options & kOptionHandsOff) != 0 &&
      (c & kEconomise) != 0 && DepartmentRhythmDue(world, territoryTotal, 500, 9))
    RaiseEvent(world, regionNumber, kEventResearchLagging, nullptr, 0, 0, 0, 0, 0, false);

  if ((row.options & kOptionHandsOff) == 0) {
    const Inputs in{(MinisterSkillsOf(world, row).second + 0.1f) * 0.1f,
                    treasury > 1e10f ? 4.0f : (treasury > 1e9f ? 2.0f : 1.0f),
                    (c & kPushMask) != 0,
                    previousFacilityCounts[0] != 0,
                    static_cast<float>(confirmed.defcon),
                    treasury,
                    parentRegion != 0};
    if ((c & kEconomise) != 0)
      Economise(in, levels);
    else
      Grow(in, levels);
    if ((c & kPushFirst) != 0 && levels.first < 0.99f) levels.first += 0.002f;
    if ((c & kPushSecondMask) != 0 && levels.second < 0.99f) levels.second += 0.005f;
    Balance(rate, c, in.push, levels);
  }

  ChangeBothCopies(*this, [&](RegionState& state) {
    state.settingRows[department::kResearch].advice = advice;
    state.researchLevels[0] = levels.first;
    state.researchLevels[1] = levels.second;
    state.researchLevels[2] = levels.third;
  });

  float& first = departmentAverages[0][department_average::kResearch];
  float& second = departmentAverages[1][department_average::kResearch];
  first = ClampedAverage(first, 48.0f, civApproval + rate);
  second = ClampedAverage(second, 48.0f, 2.0f * civApproval + rate);
}
