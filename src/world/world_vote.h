#pragma once
// A world-market vote ("WMVOTES" rows 0..127 carry no columns; "WMVOTESTEXT" gives their texts).
#include <string>

inline constexpr int kWorldVoteCount = 128;

struct WorldVoteRow {
  std::string name;
  std::string description;
};
