/*
 * Reads and writes a region's two-bit settings, packed into one byte per region in theatre and
 * theatre-area records. Every access first goes through PlaceOf, which checks the arguments and
 * turns a hex cell and field number into a record and a shift; RegionByte then picks the byte. An
 * empty place makes a write do nothing and a read return 0. Writes go through relaxed atomics,
 * which keep each byte whole but put no order on other data.
 */
#include "regions/area_settings.h"

#include <atomic>
#include <optional>

#include "world/world.h"

namespace {

// Bounds the index into regionFlags; region 0 is refused too, so valid regions are 1 to 255.
constexpr int kRegionBytes = 256;
constexpr int32_t kAreaFields = 2;  // the fields below are the area's, the rest the theatre's

// Where a field lies: the area's record (else the theatre's) of that index, and its shift.
struct FieldPlace {
  bool area = false;
  size_t index = 0;
  int shift = 0;
};

std::optional<FieldPlace> PlaceOf(const CWorld& world, uint32_t cell, int32_t which, int32_t region) {
  const HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || which < 0 || which >= kAreaSettingCount || region < 1 || region >= kRegionBytes)
    return std::nullopt;
  const size_t theatre = hex->TheatreIndex();
  if (which < kAreaFields) {
    // Areas of all theatres lie in one list, kAreasPerTheatre to a theatre. The check below on the
    // area number alone matters because too large a number would land in the next theatre's areas.
    const size_t area = theatre * kAreasPerTheatre + hex->theatreArea;
    if (hex->theatreArea >= kAreasPerTheatre || area >= world.theatreAreas.size()) return std::nullopt;
    return FieldPlace{true, area, 2 * which};
  }
  if (theatre >= world.theatres.size()) return std::nullopt;
  // The theatre's fields start again at bit 0: field 2 has shift 0 and field 5 has shift 2 * (5 -
  // 2) = 6.
  return FieldPlace{false, theatre, 2 * (which - kAreaFields)};
}

// A template so that one body serves both a const and a writable world; the returned reference is
// const when the world is.
template <typename World>
auto& RegionByte(World& world, const FieldPlace& place, int32_t region) {
  return place.area ? world.theatreAreas[place.index].regionFlags[region]
                    : world.theatres[place.index].regionFlags[region];
}

}  // namespace

void SetAreaSetting(CWorld& world, uint32_t cell, int32_t which, int32_t value, int32_t region) {
  const std::optional<FieldPlace> place = PlaceOf(world, cell, which, region);
  if (!place) return;
  // The region AI threads read these bytes while a game runs (world/packed_two_bits.h).
  std::atomic_ref<uint8_t> byte(RegionByte(world, *place, region));
  const auto mask = static_cast<uint8_t>(0x3u << place->shift);
  const uint8_t old = byte.load(std::memory_order_relaxed);
  // Clears the field, then puts in the new bits, leaving its neighbours alone: with shift 2 the
  // mask is 0x0C, so storing 2 over 0xFF gives 0xF3 | 0x08 = 0xFB.
  byte.store(static_cast<uint8_t>((old & ~mask) | ((static_cast<uint32_t>(value) & 0x3u) << place->shift)),
             std::memory_order_relaxed);
}

int32_t AreaSetting(const CWorld& world, uint32_t cell, int32_t which, int32_t region) {
  const std::optional<FieldPlace> place = PlaceOf(world, cell, which, region);
  return place ? (RegionByte(world, *place, region) >> place->shift) & 0x3 : 0;
}

void MarkRegionAreaByte(CWorld& world, uint32_t cell, int32_t region, bool theatreLayer, uint8_t orBits,
                        uint8_t value) {
  // Only the choice of record matters here, so the first field of each stands for the whole byte
  // and the shift goes unused.
  const std::optional<FieldPlace> place = PlaceOf(world, cell, theatreLayer ? kAreaFields : 0, region);
  if (!place) return;
  std::atomic_ref<uint8_t> byte(RegionByte(world, *place, region));
  // The or is one atomic step, so bits set by another thread at the same moment survive; the plain
  // store replaces the whole byte, and a value of 0 clears it.
  if (orBits != 0)
    byte.fetch_or(orBits, std::memory_order_relaxed);
  else
    byte.store(value, std::memory_order_relaxed);
}

uint8_t RegionAreaByte(const CWorld& world, uint32_t cell, int32_t region, bool theatreLayer) {
  const std::optional<FieldPlace> place = PlaceOf(world, cell, theatreLayer ? kAreaFields : 0, region);
  return place ? RegionByte(world, *place, region) : uint8_t{0};
}
