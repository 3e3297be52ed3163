/*
 * Finds a route between two hexes by a best-first search on cost so far plus estimated cost to go.
 * Find takes open entries from a heap, prices the steps out of each through one departure and
 * records every improvement as a node pointing to its parent; WriteRoute follows the parents back.
 * The node, heap and cost arrays are members reused between searches, so one object cannot run two
 * searches at once.
 */
#include "world/hex_route_search.h"

#include <algorithm>

#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "world/world.h"

namespace {

// The open list's order: the lowest total first; among equal totals the higher cost (nearer the
// goal), and among those the node added last.
bool LaterInOpenList(const auto& a, const auto& b) {
  // The standard heap keeps its greatest element on top, so true means `a` comes out after `b`:
  // totals 120 and 100 give true, and 100 leaves first.
  if (a.total != b.total) return a.total > b.total;
  if (a.cost != b.cost) return a.cost < b.cost;
  return a.sequence < b.sequence;
}

}  // namespace

uint32_t& HexRouteSearch::BestCost(uint32_t cell) {
  // A stale stamp means the cost belongs to an earlier search and counts as unreached, which
  // spares clearing the array each time.
  if (stamps_[cell] != stamp_) {
    stamps_[cell] = stamp_;
    best_[cell] = UINT32_MAX;
  }
  return best_[cell];
}

bool HexRouteSearch::Find(const CWorld& world, const HexRouteRequest& request, HexRouteResult& result) {
  const HexMap& map = world.map;
  result = HexRouteResult{request.from, {}, 0};
  const uint32_t estimate = HexRouteEstimate(map, request.from, request.to);
  if (request.from == 0 || request.to == 0 || estimate == 0) return false;
  // An adjacent goal is returned without pricing the step, even if the rules would refuse it.
  if (const int direction = DirectionOfNeighbour(map, request.from, request.to); direction != kNoDirection) {
    result.steps.push_back(static_cast<uint8_t>(direction));
    result.reached = request.to;
    return true;
  }
  const std::optional<uint32_t> startCell = map.CellIndexOf(request.from);
  if (!startCell || !map.CellIndexOf(request.to)) return false;

  const size_t cells = map.CellCount();
  if (best_.size() != cells) {
    best_.assign(cells, 0);
    stamps_.assign(cells, 0);
    stamp_ = 0;
  }
  // After a wrap to 0 old stamps could match again, so all are cleared and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  nodes_.clear();
  open_.clear();
  // The limit grows with distance: an estimate of 10 gives 3 * (10 * 11 + 800) = 2,730 expansions.
  const uint64_t limit = 3ull * (static_cast<uint64_t>(estimate) * (estimate + 1) + 800);
  const uint64_t expansionLimit = std::min<uint64_t>(limit, kMaxExpansions);
  const bool goalClosed = HexMoveCost(world, request.to, request.rules.group, request.rules.amphibious) == 0 ||
                          !OwnerAllowed(world, request.to, request.rules);

  // Node 0 is the start; WriteRoute stops at that index.
  nodes_.push_back({0, 0, request.from, static_cast<uint8_t>(kNoDirection)});
  BestCost(*startCell) = 0;
  uint32_t sequence = 0;
  open_.push_back({estimate * request.rules.costPerHex, 0, sequence++, 0});
  uint32_t bestNode = UINT32_MAX;
  uint32_t bestEstimate = UINT32_MAX;
  bool ascending = true;

  while (!open_.empty() && result.expansions < expansionLimit && nodes_.size() < kMaxNodes) {
    std::pop_heap(open_.begin(), open_.end(), LaterInOpenList<Open, Open>);
    const Open top = open_.back();
    open_.pop_back();
    const Node node = nodes_[top.node];
    // Improvements add a new entry and leave the old one in the heap: if 90 was bettered to 70,
    // the 90 entry is dropped here.
    if (top.cost != BestCost(*map.CellIndexOf(node.hex))) continue;  // a cheaper way was found since
    ++result.expansions;
    const int back = node.directionIn == kNoDirection ? kNoDirection : OppositeDirection(node.directionIn);
    const HexDeparture departure = DepartFrom(world, node.hex, request.rules);
    for (int i = 0; i < 6; ++i) {
      const int direction = ascending ? i : 5 - i;
      if (direction == back) continue;
      const uint32_t next = map.Neighbour(node.hex, direction);
      if (next == 0) continue;
      const uint32_t step = HexRouteStepCost(world, departure, direction, request.rules);
      if (next == request.to) {
        // A refused step onto an open goal rules out only this side; a closed goal may still be
        // stepped onto, at a cost of at least 1.
        if (step == 0 && !goalClosed) continue;
        nodes_.push_back({node.cost + std::max(step, 1u), top.node, next, static_cast<uint8_t>(direction)});
        WriteRoute(static_cast<uint32_t>(nodes_.size() - 1), result);
        return true;
      }
      if (step == 0) continue;
      const uint32_t cost = node.cost + step;
      uint32_t& best = BestCost(*map.CellIndexOf(next));
      if (cost >= best) continue;
      best = cost;
      const uint32_t index = static_cast<uint32_t>(nodes_.size());
      nodes_.push_back({cost, top.node, next, static_cast<uint8_t>(direction)});
      const uint32_t remaining = HexRouteEstimate(map, next, request.to);
      if (remaining < bestEstimate) {
        bestEstimate = remaining;
        bestNode = index;
      }
      open_.push_back({cost + remaining * request.rules.costPerHex, cost, sequence++, index});
      std::push_heap(open_.begin(), open_.end(), LaterInOpenList<Open, Open>);
    }
    ascending = !ascending;
  }
  // The goal was not reached, so the route leads to the first node found with the lowest estimate,
  // and `reached` tells the caller where it ends.
  if (bestNode == UINT32_MAX) return false;
  WriteRoute(bestNode, result);
  return true;
}

void HexRouteSearch::WriteRoute(uint32_t node, HexRouteResult& result) const {
  std::vector<uint32_t> chain;
  for (uint32_t at = node; at != 0; at = nodes_[at].parent) chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  // Cutting keeps the steps nearest the start, so `reached` is the last kept hex. `node` must not
  // be 0, or the chain would be empty.
  if (chain.size() > kMaxSteps) chain.resize(kMaxSteps);
  result.steps.clear();
  for (const uint32_t at : chain) result.steps.push_back(nodes_[at].directionIn);
  result.reached = nodes_[chain.back()].hex;
}
