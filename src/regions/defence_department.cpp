// The defence department's daily step: from the player's standing orders and the manpower situation
// its minister sets the advice, moves the defence level ("defcon") one step, nudges the salary,
// maintenance and intelligence levels, calls conscription up or stands it down, and keeps the
// department's two 50-day averages.
#include <cstdint>

#include "regions/cabinet_steps.h"
#include "regions/region_values.h"
#include "regions/world_day_passes.h"
#include "world/world.h"

namespace {

// Standing orders (bit numbers) and the advice they give.
constexpr uint32_t kOrderRaiseReadiness = 1u << 3;
constexpr uint32_t kOrderRaiseReadinessMore = 1u << 4;
constexpr uint32_t kOrderEconomise = 1u << 5;
constexpr uint32_t kOrderStandDown = 1u << 6;
constexpr uint32_t kOrderReadinessWithoutDraft = 1u << 14;
constexpr uint32_t kOrderNoConscription = 1u << 17;
constexpr uint32_t kOrderKeepReserveQuiet = 1u << 21;
constexpr uint32_t kOrderWeaponsResearch = 1u << 27;
constexpr uint32_t kAdviceForRaise = 0x10220402u;
constexpr uint32_t kAdviceForRaiseMore = 0x10220000u;
constexpr uint32_t kAdviceForEconomise = 0x81040044u;
constexpr uint32_t kAdviceForReadiness = 0x10020402u;
constexpr uint32_t kAdviceForWeaponsResearch = 0x10020000u;
constexpr uint32_t kResearchAdviceForWeapons = 0x20C0000u;
constexpr uint32_t kAdviceForStandDown = 0x80400000u;

// Bits of the combined word c = old advice | new advice | orders.
constexpr uint32_t kEconomise = 0x20;          // lower the readiness and the spending
constexpr uint32_t kUrgentMask = 0x1A;         // any of these raises the readiness
constexpr uint32_t kSpendMore = 0x400;         // raise maintenance and salaries
constexpr uint32_t kConscriptionUp = 0x20000;  // call conscription up
constexpr uint32_t kReserveLow = 0x400000;     // the manpower reserve runs low
constexpr uint32_t kConscriptionDown = 0x80000000u;

// Option bits of the defence record.
constexpr uint32_t kOptionKeepConscription = 0x1;
constexpr uint32_t kOptionKeepSpending = 0x2;

constexpr int32_t kHighestLevel = 4;
constexpr float kLowReserve = 10000.0f;

struct Minister {
  float s;  // skill x 0.1
  float m;  // second skill + 0.1
};

uint32_t AdviceFromOrders(uint32_t orders, uint32_t& researchAdvice) {
  uint32_t advice = 0;
  if ((orders & kOrderRaiseReadiness) != 0) advice = kAdviceForRaise;
  if ((orders & kOrderRaiseReadinessMore) != 0) advice |= kAdviceForRaiseMore;
  if ((orders & kOrderEconomise) != 0) advice |= kAdviceForEconomise;
  if ((orders & kOrderReadinessWithoutDraft) != 0) advice |= kAdviceForReadiness;
  if ((orders & kOrderWeaponsResearch) != 0) {
    advice |= kAdviceForWeaponsResearch;
    researchAdvice |= kResearchAdviceForWeapons;
  }
  if ((orders & kOrderStandDown) != 0 && (orders & kOrderNoConscription) == 0) advice |= kAdviceForStandDown;
  return advice;
}

// The manpower reserve: a large reserve beside a small army stands conscription down, a thin one
// calls it up, and one below 10,000 warns.
uint32_t AdviceFromManpower(const CRegion& region, const Minister& minister, uint32_t orders, uint32_t advice,
                            int32_t level) {
  const float reserve = region.popMinReserve;
  const float l = static_cast<float>(level);
  const float plenty = minister.m * 50000.0f + 80000.0f + minister.s * 200000.0f + l * 20000.0f;
  const float wanted = (minister.s + 1.0f) * 45000.0f - minister.m * 10000.0f + l * 7000.0f;
  if (reserve > 3.0f * region.popTotalArmy && reserve > plenty && (orders & kOrderNoConscription) == 0)
    advice |= kConscriptionDown;
  else if (wanted > reserve)
    advice |= kConscriptionUp;
  if (reserve < kLowReserve && ((orders | advice) & kOrderKeepReserveQuiet) == 0) advice |= kReserveLow;
  return advice;
}

// The defence level after one day (a region neutral to the blocs follows the world tension); `c`
// gains kSpendMore when the level stands at its highest and nothing asks to economise.
int32_t NextLevel(const CWorld& world, const CRegion& region, int32_t level, uint32_t& c) {
  if (region.IsNeutralToBlocs()) return WorldTensionLevel(world);
  const bool war = region.confirmed.warSet.Any();
  const bool urgent = (c & kUrgentMask) != 0;
  const bool economise = (c & kEconomise) != 0;
  if (!war && !urgent) return level > 0 ? level - 1 : level;
  if (level >= kHighestLevel) {
    if (economise) return level - 1;
    c |= kSpendMore;
    return level;
  }
  if (economise && !urgent && level > 2) return level - 1;
  if ((!economise || (urgent && level < 2)) && !(!war && level >= 3)) return level + 1;
  return level;
}

struct Spending {
  float salary;
  float maintenance;
  float intelligence;
};

// Lower spending toward a target of readiness and skill; a level whose cost weighs heavily on the
// income aims at a fifth of it.
void Economise(const CRegion& region, const Minister& minister, int32_t level, Spending& spending) {
  const float target = static_cast<float>(level) * 0.1f + 0.5f + minister.s + minister.m * 0.1f;
  const float income = region.confirmed.incomeTotal;
  const float salaryRate = region.milSalaryCostBase;
  const float operationsRate = region.milOperationsCostRate;
  auto heavy = [income](float amount, float rate, float share) { return amount * rate > share * income; };
  spending.salary = StepDownAbove(spending.salary, heavy(spending.salary, salaryRate, 0.1f) ? target * 0.2f : target);
  spending.maintenance =
      StepDownAbove(spending.maintenance, heavy(spending.maintenance, operationsRate, 0.1f) ? target * 0.2f : target);
  if (operationsRate > 2.0f * GovernmentFactor(region.govType, government_factor::kMilitarySalaries) * salaryRate)
    spending.maintenance *= 0.996f;
  spending.intelligence =
      StepDownAbove(spending.intelligence,
                    heavy(spending.intelligence, region.milIntelligenceCostRate, 0.05f) ? target * 0.2f : target);
}

void SpendMore(const CRegion& region, const Minister& minister, int32_t level, Spending& spending) {
  const float target = static_cast<float>(level) * 0.25f + 1.0f + 4.0f * minister.s + 0.25f * minister.m;
  spending.maintenance = StepUpBelow(spending.maintenance, target);
  spending.salary = StepUpBelow(spending.salary, target);
  if (region.milOperationsCostRate >
      GovernmentFactor(region.govType, government_factor::kMilitarySalaries) * region.milSalaryCostBase)
    spending.salary *= 1.004f;
}

}  // namespace

void CRegion::UpdateDefence(CWorld& world) {
  const SettingRow& row = confirmed.settingRows[department::kDefence];
  if (!DepartmentActs(row)) return;
  const MinisterSkills skills = MinisterSkillsOf(world, row);
  const Minister minister{skills.skill * 0.1f, skills.second + 0.1f};
  const uint32_t orders = row.orders;
  const uint32_t options = row.options;
  const int32_t level = confirmed.defcon;

  uint32_t researchAdvice = 0;  // bits the research department gains
  uint32_t advice = AdviceFromOrders(orders, researchAdvice);
  advice = AdviceFromManpower(*this, minister, orders, advice, level);
  uint32_t c = row.advice | advice | orders;

  const int32_t nextLevel = NextLevel(world, *this, level, c);
  Spending spending{confirmed.milSpendSalary, confirmed.milSpendMaint, confirmed.milSpendIntelligence};
  if ((c & kEconomise) != 0 && (options & kOptionKeepSpending) == 0) Economise(*this, minister, nextLevel, spending);
  if ((c & kSpendMore) != 0 && (options & kOptionKeepSpending) == 0) SpendMore(*this, minister, nextLevel, spending);
  // The conscription flag is changed alone in each copy: a change of another state flag may be
  // waiting in the working copy.
  bool conscriptionUp = false;
  bool conscriptionDown = false;
  if ((c & kConscriptionUp) != 0) {
    if ((options & kOptionKeepSpending) == 0)
      spending.salary = StepUpBelow(spending.salary, (minister.s + 1.0f) * 2.0f);
    conscriptionUp = (options & kOptionKeepConscription) == 0;
  }
  if ((c & kConscriptionDown) != 0 && (options & kOptionKeepConscription) == 0) conscriptionDown = true;

  ChangeBothCopies(*this, [&](RegionState& state) {
    state.settingRows[department::kDefence].advice = advice;
    state.settingRows[department::kResearch].advice |= researchAdvice;
    state.defcon = nextLevel;
    state.milSpendSalary = spending.salary;
    state.milSpendMaint = spending.maintenance;
    state.milSpendIntelligence = spending.intelligence;
    if (conscriptionUp) state.stateFlags |= state_flags::kConscription;
    if (conscriptionDown) state.stateFlags &= ~state_flags::kConscription;
  });

  const float upkeep = 0.5f * spending.maintenance + 0.5f * spending.salary;
  float& first = departmentAverages[0][department_average::kDefence];
  float& second = departmentAverages[1][department_average::kDefence];
  first = ClampedAverage(first, 45.0f, alertLevel + 2.0f * milApproval + upkeep);
  second = ClampedAverage(second, 48.0f, milApproval + upkeep);
}
