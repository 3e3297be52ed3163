#pragma once
// A small game built in code, holding one of every kind of record a saved game stores: an 8 by 6
// map, two regions, units with links in their hexes' chains and in schedule lists (one entry after a
// free one), a route and a carrier, a loan, research items, a queued command with a payload, news of
// both regions, a scheduled action, place names, the game-data tables with texts and a drawn id. Its
// stamps are those a load keeps, so that a save and a load give an equal digest.
#include <cstdint>

class CWorld;

namespace sample_world {
inline constexpr uint32_t kCarrierId = 0x01800001;
inline constexpr uint32_t kCarriedId = 0x01800002;
inline constexpr uint32_t kEnemyId = 0x02800001;
inline constexpr uint32_t kLoanId = 0x01000007;
inline constexpr uint32_t kResearchId = 0x02000003;
inline constexpr uint32_t kHarbourCell = 9;
}  // namespace sample_world

void BuildSampleWorld(CWorld& world);
