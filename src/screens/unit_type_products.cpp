/*
 * Finds the best product in one pass over the production row and derives "makes something" from
 * the sign of that pick, so the two answers cannot disagree.
 */
#include "screens/unit_type_products.h"

#include <cstddef>

#include "world/unit_type.h"

namespace {

constexpr size_t kProductYields = 11;

}  // namespace

bool MakesSomething(const UnitType& type) { return MainProduct(type) >= 0; }

int MainProduct(const UnitType& type) {
  if ((type.typeFlags2 & unit_type_flags2::kProducer) == 0 || type.production == nullptr) return -1;
  int best = -1;
  for (size_t product = 0; product < kProductYields; ++product) {
    const float yield = (*type.production)[product];
    // The best < 0 test comes first, so the row is not indexed with -1.
    if (yield > 0.0f && (best < 0 || yield > (*type.production)[static_cast<size_t>(best)]))
      best = static_cast<int>(product);
  }
  return best;
}
