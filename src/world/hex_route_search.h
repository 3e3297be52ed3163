#pragma once
// The hex A* search that plans a unit's route between two hexes. Its storage (nodes, open list and
// the per-hex best costs) is kept and reused from search to search; one search runs at a time, on
// the simulation thread.
#include <cstdint>
#include <vector>

#include "world/step_rules.h"

class CWorld;

struct HexRouteRequest {
  uint32_t from = 0;
  uint32_t to = 0;
  StepRules rules;  // with the estimate's cost per hex and the border term's weight
};

struct HexRouteResult {
  uint32_t reached = 0;        // the hex the route ends at: the goal, or the best hex reached
  std::vector<uint8_t> steps;  // directions from `from`, in walking order
  uint32_t expansions = 0;
};

class HexRouteSearch {
 public:
  static constexpr uint32_t kMaxNodes = 300000;
  static constexpr uint32_t kMaxExpansions = 300000;
  static constexpr uint32_t kMaxSteps = 2048;

  // Plans from `from` toward `to`. True with a route (full, or to the hex nearest the goal by the
  // estimate when the goal cannot be reached or the search runs out of room); false for the same
  // hex or no route at all. A route longer than kMaxSteps keeps its first kMaxSteps steps from the
  // start, and `reached` is the hex they lead to, so the walker plans on from there.
  bool Find(const CWorld& world, const HexRouteRequest& request, HexRouteResult& result);

 private:
  struct Node {
    uint32_t cost;
    uint32_t parent;  // node index; the start node is its own parent
    uint32_t hex;
    uint8_t directionIn;  // direction of the step from the parent, kNoDirection for the start
  };
  struct Open {
    uint32_t total;  // cost + estimate
    uint32_t cost;
    uint32_t sequence;
    uint32_t node;
  };
  // Costs are 32-bit: a long route over costly terrain passes 65,535.
  uint32_t& BestCost(uint32_t cell);
  bool Seen(uint32_t cell) const { return stamps_[cell] == stamp_; }
  void WriteRoute(uint32_t node, HexRouteResult& result) const;

  std::vector<Node> nodes_;
  std::vector<Open> open_;
  std::vector<uint32_t> best_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
};
