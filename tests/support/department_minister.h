#pragma once
// A department's minister for tests and benchmarks: the leader record's two skill values (columns
// 10 and 16 of the leader table) are written by their place in the stored record, offsets 44 and 68.
#include <cstring>

#include "world/game_data_records.h"

inline void SetMinisterSkills(LeaderRecord& leader, float first, float second) {
  auto* bytes = reinterpret_cast<unsigned char*>(static_cast<StoredLeader*>(&leader));
  std::memcpy(bytes + 44, &first, sizeof first);
  std::memcpy(bytes + 68, &second, sizeof second);
}
