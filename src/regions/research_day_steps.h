#pragma once
// The three parts of a region's daily research and projects step, in their order: research items,
// research spending and the technology level; programmes; the costs of policies toward others.
class CWorld;
class CRegion;

namespace economy {
void RunResearchDay(CWorld& world, CRegion& region);
void RunProgrammeDay(CWorld& world, CRegion& region);
void RunRelationCostDay(CWorld& world, CRegion& region);
}  // namespace economy
