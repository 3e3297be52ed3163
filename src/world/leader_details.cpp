/*
 * Turns a leader record into display text and a word index, changing nothing.
 */
#include "world/leader_details.h"

#include "data/game_options.h"
#include "world/game_data_records.h"

std::string JoinLeaderName(const LeaderRecord& leader, const GameOptions& options) {
  const std::string& first = leader.names[0];
  const std::string& second = leader.names[1];
  if (first.empty() || second.empty()) return kDefaultLeaderName;
  const bool reversed = (options.flagWords[3] & GameOptions::kReverseNameBit) != 0;
  std::string name = reversed ? second + ' ' + first : first + ' ' + second;
  // Parts of 20 and 15 characters make 36 with the space, so the last 6 go.
  if (name.size() > kLeaderNameLimit) name.resize(kLeaderNameLimit);
  return name;
}

int ClassifySign(const LeaderRecord& leader) {
  // Both tests are strict, and a NaN fails both and gives 1.
  if (leader.politics < -0.4f) return 0;
  if (leader.politics > 0.4f) return 2;
  return 1;
}
