#pragma once
// The region AI's daily course for a computer-led region, run in the first planning phase: a region
// with a parent follows and helps its parent (AiPlanDependentStrategy); any other deals with every
// other region, goes to war or makes peace, sets its operations' targets and keeps its own standing
// settings (AiPlanIndependentStrategy). Both act only through posted commands and offers (news 400
// from this region); the AI's own fields of the regions are written through their atomic views.
class CWorld;
struct RegionAiState;

void AiPlanDependentStrategy(CWorld& world, int slot, RegionAiState& ai);
void AiPlanIndependentStrategy(CWorld& world, int slot, RegionAiState& ai);
