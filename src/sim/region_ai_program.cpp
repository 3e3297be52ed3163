/*
 * Binds the AiPlan functions to the planner slots of one shared table and runs a region's pass
 * with it.
 */
#include "sim/ai_design_queue.h"
#include "sim/ai_diplomacy.h"
#include "sim/ai_operations.h"
#include "sim/ai_procurement.h"
#include "sim/ai_strategy.h"
#include "sim/region_ai_pass.h"
#include "sim/region_ai_requests.h"

const RegionAiPlanners& ProgramAiPlanners() {
  // Built by the first call and const afterwards; C++ makes AI threads that arrive during that
  // first call wait until the table is complete.
  static const RegionAiPlanners planners = [] {
    RegionAiPlanners set;
    set.dependentStrategy = AiPlanDependentStrategy;
    set.independentStrategy = AiPlanIndependentStrategy;
    set.diplomacy = AiPlanDiplomacy;
    set.operations = AiPlanOperations;
    set.military = AiPlanMilitary;
    set.buildQueue = AiPlanBuildQueue;
    set.reservePurchase = AiPlanReservePurchase;
    set.techs = AiPlanTechs;
    return set;
  }();
  return planners;
}

void RegionAiRunPass(CWorld& world, int slot, RegionAiState& ai) {
  RunRegionAiPass(world, slot, ai, ProgramAiPlanners());
}
