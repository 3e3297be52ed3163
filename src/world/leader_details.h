#pragma once
// What the screens show of a leader: the name and the political leaning.
#include <cstddef>
#include <string>

struct GameOptions;
struct LeaderRecord;

inline constexpr size_t kLeaderNameLimit = 30;
inline constexpr char kDefaultLeaderName[] = "Unknown Leader";

// "first second", or "second first" with the "breversename:" option, cut to 30 characters; the
// default name when either part is missing.
std::string JoinLeaderName(const LeaderRecord& leader, const GameOptions& options);

// The leader's politics as an index into the "politic" words: 0 below -0.4, 2 above 0.4, else 1.
int ClassifySign(const LeaderRecord& leader);
