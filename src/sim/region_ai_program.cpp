#include "sim/region_ai_pass.h"
#include "sim/region_ai_requests.h"

const RegionAiPlanners& ProgramAiPlanners() {
  static const RegionAiPlanners planners = [] {
    RegionAiPlanners set;
    set.military = AiPlanMilitary;
    return set;
  }();
  return planners;
}

void RegionAiRunPass(CWorld& world, int slot, RegionAiState& ai) {
  RunRegionAiPass(world, slot, ai, ProgramAiPlanners());
}
