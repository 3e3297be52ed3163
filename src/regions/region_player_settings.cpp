/*
 * Packs a region's government type, band, portrait and attitude into two words and unpacks such a
 * pair into a region again. The attitude travels as its exact bits, so the round trip changes
 * nothing in it.
 */
#include "regions/region_player_settings.h"

#include <bit>
#include <cmath>

#include "world/region.h"

namespace {

constexpr float kBandLimit = 0.4f;
constexpr int kPortraitShift = 16;
constexpr int kBandShift = 8;
constexpr uint32_t kByteMask = 0xFF;
constexpr uint32_t kHighestBand = 2;

}  // namespace

uint8_t BandOfAttitude(float attitude) {
  if (attitude < -kBandLimit) return 0;
  return attitude > kBandLimit ? 2 : 1;
}

PlayerSettingWords PlayerSettingsOfRegion(const CRegion& region) {
  const uint32_t first = region.govType | static_cast<uint32_t>(region.band) << kBandShift |
                         static_cast<uint32_t>(region.portrait) << kPortraitShift;
  return {first, std::bit_cast<uint32_t>(region.attitude)};
}

void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) {
  region.govType = static_cast<uint8_t>(words[0] & kByteMask);
  region.portrait = static_cast<uint16_t>(words[0] >> kPortraitShift);
  const float attitude = std::bit_cast<float>(words[1]);
  // The government type and portrait are already stored by now, so a bad attitude does not block
  // them.
  if (!std::isfinite(attitude)) return;
  // The shift binds before the mask: 0x00050201 holds portrait 5, band 2 and government type 1.
  const uint32_t band = words[0] >> kBandShift & kByteMask;
  region.attitude = attitude;
  region.band = band <= kHighestBand ? static_cast<uint8_t>(band) : BandOfAttitude(attitude);
}
