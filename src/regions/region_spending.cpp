// The AI's policy shares and the commands that rescale a region's spending in one go.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <mutex>

#include "regions/region_values.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// Turns a region's approval, cabinet and unemployment figures into four normalised policy shares,
// and rescales its spending towards a target. The shares are written directly to the region. The
// rescaling leaves the state alone: it copies the working values under the lock, computes new ones
// from that copy and posts one command per value.
constexpr int kShareCount = 4;
constexpr float kLowestShare = 0.02f;
constexpr int kSocialCategories = 8;
constexpr float kHighestSocialLevel = 2.0f;

// Sums the politics of the leaders in filled posts. A post whose leader index lies outside the
// leader list adds nothing.
float CabinetPolitics(const CWorld& world, const RegionState& state) {
  float sum = 0.0f;
  for (const SettingRow& post : state.settingRows)
    if (post.filled != 0 && post.leaderIndex < world.leaders.size()) sum = sum + world.leaders[post.leaderIndex].politics;
  return sum;
}

// The float travels as its bit pattern in an integer argument. Indexed commands carry the index in
// arg1 and the value in arg2; the others carry the value in arg1 and ignore the index.
void PostFloatCommand(CWorld& world, int region, uint32_t code, int32_t index, float value, bool indexed) {
  auto command = CGameCommand::Init(world, code, region);
  if (indexed) {
    command->rec.arg1 = index;
    command->rec.arg2 = std::bit_cast<int32_t>(value);
  } else {
    command->rec.arg1 = std::bit_cast<int32_t>(value);
  }
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

int CRegion::BalanceSpending(const CWorld& world) {
  // A priority outside the four categories steers like category 0.
  const int p = spendingPriority >= 0 && spendingPriority < kShareCount ? spendingPriority : 0;
  // The priority category starts with the civilian approval itself. With 0.6 and priority 0 the
  // shares start as 0.6, 0.2, 0.2 and 0.067; they need not add up to 1 until the division below.
  const float a = civApproval;
  float shares[kShareCount];
  for (int k = 0; k < kShareCount; ++k) {
    if (k == p)
      shares[k] = a;
    else
      shares[k] = k < 3 ? (1.0f - a) * 0.5f : (1.0f - a) / 6.0f;
  }
  // From here on, whatever one category loses another gains, so the sum is unchanged. A negative
  // total moves share from category 0 to the priority, a positive one from category 2; if both are
  // the same category the shift cancels out.
  const float politics = 0.01f * CabinetPolitics(world, confirmed);
  if (politics < 0.0f) {
    shares[0] += politics;
    shares[p] -= politics;
  } else {
    shares[2] -= politics;
    shares[p] += politics;
  }
  // Military approval of 0.45 moves 0.02 from the priority to category 0; above 0.65 the shift
  // runs the other way.
  const float military = (0.65f - milApproval) * 0.1f;
  shares[0] += military;
  shares[p] -= military;
  // Unemployment of 0.06 moves 0.02 from category 2 to the priority; above 0.1 category 2 gains
  // instead.
  const float jobs = (0.1f - unemployment) * 0.5f;
  shares[2] -= jobs;
  shares[p] += jobs;

  float sum = 0.0f;
  for (float& share : shares) {
    // The shifts can push a share below zero. The floor lifts it to 0.02, which also keeps the
    // divisor below positive.
    share = std::max(share, kLowestShare);
    sum = sum + share;
  }
  for (int k = 0; k < kShareCount; ++k) policyShares[k] = shares[k] / sum;

  // The comparisons are strict, so the lowest index wins a tie.
  int largest = policyShares[1] > policyShares[0] ? 1 : 0;
  if (policyShares[2] > policyShares[largest]) largest = 2;
  if (policyShares[3] > policyShares[largest]) largest = 3;
  return largest;
}

void CRegion::IssueSocialSpendingCommands(CWorld& world, float target) {
  float levels[kSocialCategories];
  {
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    std::copy(std::begin(working.socialSpending), std::end(working.socialSpending), levels);
  }
  float sum = 0.0f;
  for (float level : levels) sum = sum + level;
  const float mean = sum / static_cast<float>(kSocialCategories);
  for (int k = 0; k < kSocialCategories; ++k) {
    // Scaling keeps the proportions between categories. With a mean of 0.8 and a target of 1, a
    // level of 0.4 becomes 0.5, while 1.8 would become 2.25 and is held at 2. If the levels
    // average 0 there are no proportions to keep, and each category gets the target.
    const float value = mean != 0.0f ? std::min(levels[k] * target / mean, kHighestSocialLevel) : target;
    PostFloatCommand(world, regionNumber, command_code::kSetSocialSpending, k, value, true);
  }
}

void CRegion::IssueBudgetRateCommands(CWorld& world, float target) {
  float rates[kBudgetRateCount];
  float value8 = 0.0f;
  float average = 0.0f;
  {
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    std::copy(std::begin(working.budgetRates), std::end(working.budgetRates), rates);
    value8 = working.budgetValue8;
    // Read under the same lock as the rates, so that no other holder of the lock can change them
    // in between.
    average = GetSpendingAverage(false);
  }
  // An average of 0 cannot be scaled, so the defaults times the target are posted instead, and the
  // return keeps the division below from being reached.
  if (average == 0.0f) {
    for (int k = 0; k < kBudgetRateCount; ++k)
      PostFloatCommand(world, regionNumber, command_code::kSetBudgetRate, k, kDefaultBudgetRates[k] * target, true);
    PostFloatCommand(world, regionNumber, command_code::kSetBudgetValue8, 0, target * kBudgetValue8Limit, false);
    return;
  }
  // With an average of 0.5 and a target of 0.75 each rate grows by half, but not beyond its
  // default.
  const float f = target / average;
  for (int k = 0; k < kBudgetRateCount; ++k)
    PostFloatCommand(world, regionNumber, command_code::kSetBudgetRate, k,
                     std::min(rates[k] * f, kDefaultBudgetRates[k]), true);
  PostFloatCommand(world, regionNumber, command_code::kSetBudgetValue8, 0, std::min(value8 * f, kBudgetValue8Limit),
                   false);
}
