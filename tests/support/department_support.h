#pragma once
// Helpers of the departments' tests and benchmark: a minister's skills and a department left idle.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "world/game_data_records.h"
#include "world/region.h"

// The leader record's two skill values (columns 10 and 16 of the leader table) are written by their
// place in the stored record, offsets 44 and 68.
inline void SetMinisterSkills(LeaderRecord& leader, float first, float second) {
  auto* bytes = reinterpret_cast<unsigned char*>(static_cast<StoredLeader*>(&leader));
  std::memcpy(bytes + 44, &first, sizeof first);
  std::memcpy(bytes + 68, &second, sizeof second);
}

// A department that may not act: its post empty (filled false), or filled with a minister who is
// not in charge.
inline void MakeIdle(SettingRow& row, bool filled) {
  row.filled = filled ? 1 : 0;
  row.standing = filled ? 0 : 10000;
}

// The region's stored image, every byte.
inline std::vector<uint8_t> RegionImage(const CRegion& region) {
  std::vector<uint8_t> image(kRegionImageSize);
  region.StoreImage(std::span<uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
  return image;
}
