/*
 * Writes a route as its raw head followed by one byte per step, and rebuilds a route from such
 * bytes. The step count travels inside the head image, in a word that is 0 again once loaded.
 * Loading takes the head first and then judges the steps against it.
 */
#include "world/stored_route.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "world/hex_position.h"
#include "world/hex_route_search.h"
#include "world/stored_layouts.h"

namespace {

constexpr size_t kHeadBytes = sizeof(UnitPathHead);
constexpr uint32_t kStepCountWord = offsetof(UnitPathHead, stepsSlot);

bool StepsFitHead(const UnitPathHead& head, uint32_t count, const uint8_t* steps) {
  return count == head.stepCount && count <= HexRouteSearch::kMaxSteps &&
         std::all_of(steps, steps + count, [](uint8_t direction) { return direction < kDirectionCount; });
}

}  // namespace

void StoreRoute(const CUnitPath& path, std::vector<uint8_t>& out) {
  out.assign(path.Bytes().begin(), path.Bytes().end());
  StoreWordAt(out.data(), kStepCountWord, static_cast<uint32_t>(path.steps.size()));
  out.insert(out.end(), path.steps.begin(), path.steps.end());
}

std::unique_ptr<CUnitPath> LoadStoredRoute(const std::string& bytes) {
  if (bytes.size() < kHeadBytes) return nullptr;
  auto path = std::make_unique<CUnitPath>();
  const auto* stored = reinterpret_cast<const uint8_t*>(bytes.data());
  std::memcpy(path->Bytes().data(), stored, kHeadBytes);
  // Read from the stored bytes, because the slot in the loaded head is cleared next.
  const uint32_t count = LoadWordAt(stored, kStepCountWord);
  path->head.stepsSlot = 0;
  const uint8_t* steps = stored + kHeadBytes;
  // The exact size match comes first, so the direction scan stays inside the bytes: 69 bytes with
  // a count of 5 pass, 70 do not.
  if (bytes.size() - kHeadBytes == count && StepsFitHead(path->head, count, steps))
    path->steps.assign(steps, steps + count);
  return path;
}
