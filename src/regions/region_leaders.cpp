// Leaders: every region is headed by a leader of the world's leader table and fills six cabinet
// posts from it. Selection scores each free leader; in multiplayer no random term enters, and
// outside it the random terms come from the session's shared generator, so a game set up twice from
// the same session chooses the same leaders.
#include <cmath>
#include <mutex>

#include "data/game_date.h"
#include "world/region.h"
#include "world/session_random.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

constexpr float kNoChoice = -10000.0f;
constexpr uint16_t kFreshStanding = 10000;
constexpr uint32_t kLeaderMarker = 0x80000000u;
constexpr uint32_t kLeaderMarkerValue = 151877;
constexpr int kHeadRandomHigh = 65;  // the random term of a head of state's score: 0..65
constexpr int kPostRandomHigh = 45;  // of a cabinet post's: 0..45

int CurrentYear(const CWorld& world) {
  GameDate today;
  today.dayNumber = static_cast<int32_t>(world.gameState.currentDay);
  return DayNumberToDate(today);
}

uint32_t LeaderCount(const CWorld& world) {
  return static_cast<uint32_t>(std::min<size_t>(world.gameState.leaderCount, world.leaders.size()));
}

// The best-scoring candidate (the first of equal scores), or 0 when none scores above kNoChoice.
template <typename Score>
uint32_t BestLeader(const CWorld& world, int32_t status, int region, Score&& score) {
  uint32_t best = 0;
  float bestScore = kNoChoice;
  const uint32_t count = LeaderCount(world);
  for (uint32_t index = 1; index < count; ++index) {
    const LeaderRecord& leader = world.leaders[index];
    if (leader.status != status || leader.usable == 0 || leader.takenBy.Has(region)) continue;
    const float value = score(index, leader);
    if (value > bestScore) {
      best = index;
      bestScore = value;
    }
  }
  return best;
}

}  // namespace

void CRegion::SelectLeader(CWorld& world, bool keepHead, SessionRandom* draws) {
  SessionRandom* const random = world.Net().multiplayer ? nullptr : draws;
  const int yearsBefore2030 = std::min(CurrentYear(world) - 2030, 0);
  const float regionPolitic = politic;
  auto closeness = [regionPolitic](const LeaderRecord& leader) { return 75.0f * std::fabs(leader.politics - regionPolitic); };
  if (!keepHead) {
    const uint32_t head = BestLeader(world, 1, regionNumber, [&](uint32_t, const LeaderRecord& leader) {
      float score = 0.0f;
      if (leader.homeRegion == static_cast<int32_t>(regionId)) score = 600.0f;
      else if (leader.secondHomeRegion == static_cast<int32_t>(regionId)) score = 450.0f;
      if (leader.race == racePrimary) score += 120.0f;
      else if (leader.race == raceSecondary) score += 60.0f;
      if ((leader.leaderFlags & 0x1) != 0) score += 2.0f * static_cast<float>(yearsBefore2030);
      score -= closeness(leader);
      if (random != nullptr) score += static_cast<float>(random->RandomInt(0, kHeadRandomHigh));
      return score + 0.1f * static_cast<float>(regionNumber % 20);
    });
    // The head of state belongs to this region alone.
    if (head != 0)
      for (uint32_t& word : world.leaders[head].takenBy.words) word = 0xFFFFFFFFu;
    leaderIndex = static_cast<uint16_t>(head);
  }
  for (int post = 0; post < 6; ++post) {
    const uint32_t chosen = BestLeader(world, 0, regionNumber, [&](uint32_t index, const LeaderRecord& leader) {
      float score = 0.0f;
      if (leader.race == racePrimary) score = 100.0f;
      else if (leader.race == raceSecondary) score += 50.0f;
      if ((leader.leaderFlags & 0x1) != 0) score += 1.2f * static_cast<float>(yearsBefore2030);
      score -= closeness(leader);
      if (random != nullptr) score += static_cast<float>(random->RandomInt(0, kPostRandomHigh));
      return score + 0.1f * static_cast<float>((index + static_cast<uint32_t>(post)) % (regionNumber + 1u));
    });
    if (chosen != 0) world.leaders[chosen].takenBy.Add(regionNumber);
    SettingRow& row = confirmed.settingRows[post];
    row.filled = 1;
    row.byte1 = 0;
    row.standing = kFreshStanding;
    row.leaderIndex = chosen;
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    working.settingRows[post] = row;
  }
  if (static_cast<int32_t>(confirmed.defaultOrderMode) >= 0) {
    confirmed.defaultOrderMode |= kLeaderMarker;
    confirmed.defaultOrderSettings = kLeaderMarkerValue;
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    working.defaultOrderMode = confirmed.defaultOrderMode;
    working.defaultOrderSettings = confirmed.defaultOrderSettings;
  }
}

std::string CRegion::GetName(const CWorld& world) const {
  const auto& overrides = SimTables().regionTexts;
  if (regionId < overrides.size() && !overrides[regionId].texts[0].empty()) return overrides[regionId].texts[0];
  return !name.empty() ? name : GetDisplayName(world);
}

std::string CRegion::GetDisplayName(const CWorld& world) const {
  if (leaderIndex >= LeaderCount(world)) return {};
  const LeaderRecord& leader = world.leaders[leaderIndex];
  if (leader.names[0].empty() || leader.names[1].empty()) return {};
  return (world.Net().multiplayer ? "AI - " : "") + leader.names[0] + " " + leader.names[1];
}
