/*
 * Copies unit records whole, as raw images or from unit to unit.
 */
#include "world/unit.h"

#include <cstring>
#include <type_traits>

// The byte copies below rely on this; a string member in the record would stop the build.
static_assert(std::is_standard_layout_v<UnitRecord> && std::is_trivially_copyable_v<UnitRecord>);

void CUnitList::StoreImage(std::span<uint8_t, kUnitImageSize> out) const {
  std::memcpy(out.data(), &rec, kUnitImageSize);
}

void CUnitList::LoadImage(std::span<const uint8_t, kUnitImageSize> in) {
  std::memcpy(&rec, in.data(), kUnitImageSize);
}

void CopyUnitRecord(CUnitList& destination, const CUnitList& source) {
  // Saved because the whole-record assignment overwrites it.
  const uint32_t classWord = destination.rec.classWord;
  destination.rec = source.rec;
  destination.rec.classWord = classWord;
  destination.type = source.type;
}
