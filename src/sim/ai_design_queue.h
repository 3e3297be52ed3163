#pragma once
// The AI's research queue for a region, in the fourth phase of its daily pass: the next unit design and
// the next technology it queues, or, when the research department only advises, the news of what it
// would queue. Runs on the region's AI thread and acts by posting commands (through the research queue)
// and news.
#include <cstdint>

class CRegion;
class CWorld;
struct RegionAiState;

// Queues (or advises) the next design and technology of the region at `slot`.
void AiPlanTechs(CWorld& world, int slot, RegionAiState& ai);

// The region's best technology of group `group` (1..6) that it neither knows nor researches (0 = none);
// its score goes to `bestScore` when given. With `requireAvailable` only technologies whose
// prerequisites the region knows count. A skilled research minister looks beyond the cheapest: the
// score is 1 / (cost + 1) x (1 + skill x the technology's level).
int ChooseTech(CWorld& world, CRegion& region, int group, float* bestScore, bool requireAvailable);

// True when the option word of the department's record (department::k...) in the confirmed or the
// working state has any bit of `mask`.
bool HasStateFlag(const CRegion& region, bool confirmed, int department, uint32_t mask);
