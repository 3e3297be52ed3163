#pragma once
// The AI requests of a region: entering them into its request list, serving them with its units,
// and the daily upkeep that drops the satisfied and expired ones and helps the region's allies.
// Every unit sent is ordered by a posted command (356) for its owner, this region.
#include <cstdint>

#include "sim/region_ai_state.h"
#include "world/ai_requests.h"

class CWorld;

// A request lives this many ticks past its tick, its priority (signed, so a negative one is expired
// at once), or is satisfied. Wide arithmetic: no tick or priority wraps.
bool AiRequestExpired(const AiRequest& request, uint32_t now);

// Links a request into the region's list before the first request whose priority is not greater,
// and gives a kind-15 request nothing to ask when an equal-tick kind-15 request within 2 hexes
// follows it. The caller holds the request-list lock.
void InsertAiRequest(CWorld& world, int slot, AiRequest& request);

// Rereads the array units of the region at `slot` (under the simulation and units locks, never while the
// request-list lock is held): a unit gone since the arrays were built is left out from now on.
void RefreshAiUnitViews(CWorld& world, int slot, RegionAiState& ai);

// Serves one listed request with the units of the region at `slot`: candidates, scores, sends.
// The caller holds the request-list lock and has refreshed the views in this pass.
void ServeAiRequest(CWorld& world, int slot, RegionAiState& ai, AiRequest& request);

// Enters the request into the region's list (unless `listed`) and serves it at once.
void AiServeRequest(CWorld& world, int slot, RegionAiState& ai, AiRequest& request, bool listed);

// The request part of every pass: takes the region's pending requests, lists and serves them.
void AiServePendingRequests(CWorld& world, int slot, RegionAiState& ai);

// The daily upkeep: drops the satisfied and expired requests of the region's own list and of its
// allies' lists, serving the others with the region's own units.
void AiPlanMilitary(CWorld& world, int slot, RegionAiState& ai);
