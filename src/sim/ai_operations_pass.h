#pragma once
// What one run of the operations planner knows and decides. Its walks read the world under the units
// lock (and the hotspots under the pooled-records lock); what they decide waits in the pass's outbox
// until the walks are done, since a post takes the command-queue lock and linking a request the
// request-list lock, both of which come before those in the lock order.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/ai_hex_ranks.h"
#include "sim/region_ai_state.h"
#include "world/ai_requests.h"
#include "world/region_state.h"

class CRegion;
class CUnitList;
class CWorld;
struct UnitType;

// A command decided on by the planner.
struct PlannedCommand {
  uint32_t code = 0;
  int region = 0;  // posted for this region (the planner's own, or the agent's owner)
  uint32_t arg0 = 0;
  int32_t arg1 = 0;
  int32_t arg2 = 0;
  int32_t arg3 = 0;
  uint8_t byte0 = 0;
  uint8_t byte1 = 0;
  bool agentSent = false;  // also marks the agent's region as having an agent under way
};

struct OperationsPass {
  CWorld& world;
  int slot;
  CRegion& region;
  RegionAiState& ai;
  RegionState working{};       // the region's working state, read as one copy
  uint32_t v = 0;              // varies the choices; unsigned, wrapping
  uint32_t defenceOrders = 0;  // d: the defence department's order and advice words
  int period = 1;              // P
  int residue = 0;             // today's day number mod P
  uint32_t day = 0;
  uint32_t now = 0;  // the current tick
  std::vector<PlannedCommand> commands;
  std::vector<AiRequest> requests;
  // The base chosen for a new unit of each branch, once looked up (null: none).
  std::array<std::optional<CUnitList*>, 4> basesByBranch{};

  void Post(uint32_t code, uint32_t arg0, int32_t arg1, int32_t arg2 = 0, int32_t arg3 = 0);
  void PostForUnit(uint32_t code, uint32_t unitId, int32_t arg2, int32_t arg3 = 0);
  // A request of this region (priority capped at 10,000), linked when the walks are done.
  void Raise(int kind, int priority, uint32_t hex, int needed, int assigned = 0, uint8_t flags = 0);
};

// Relation masks of the guards counted on a hex: own and allied units, and also treaty-10 partners'.
inline constexpr uint32_t kOwnAndAlliedGuards = 0x3;
inline constexpr uint32_t kAllGuards = 0x13;
// The ground units (category 0) on the cell that the region sees and that stand in one of the
// relations of `relationMask` to it; reserve units and structures aside.
int CountGuards(CWorld& world, int slot, uint32_t cell, uint32_t relationMask);

// The request kind a zone's high-pair sum s2 (0..6) asks for.
int HotspotRequestKind(int s2);

// Step by step; each only reads the world and fills the pass's outbox.
void GuardInstallation(OperationsPass& pass, CUnitList& unit);  // installations
// A production facility beside the installation of `installation`'s type at the hex (and its cell).
void PlaceProductionFacility(OperationsPass& pass, const UnitType& installation, uint32_t hex, uint32_t cell);
void GiveStandingOrders(OperationsPass& pass, CUnitList& unit);  // other units
void PlanZoneHotspots(OperationsPass& pass);                     // hotspots made and retired
void AnnounceHotspots(OperationsPass& pass);                     // their requests
void PlanOperationTargets(OperationsPass& pass);                 // attack and landing targets
