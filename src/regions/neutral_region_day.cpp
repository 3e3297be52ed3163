// The supranational region's day: it reviews every active region's membership and standing, makes
// offers of arms, technology and credit to members in good standing, and brings chance events. Its
// decisions use only the day's number u, mixed from the region's treasury, the session's random
// word, the game tick and the region's number, so every machine decides alike.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/float_mode.h"
#include "regions/neutral_region_offers.h"
#include "regions/world_day_passes.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace event {
constexpr int kExpelled = 439;
constexpr int kExpelledFanOut = 249;
constexpr int kMembershipWarning = 476;
constexpr int kMembershipWarningFanOut = 162;
constexpr int kStandingAtWar = 227;
constexpr int kStandingUnrest = 226;
constexpr int kStandingCredit = 228;
constexpr int kStandingJoin = 225;
constexpr int kSanctionsLifted = 390;
constexpr int kSanctionsLiftedFanOut = 435;
constexpr int kSanctions = 108;
constexpr int kSanctionsFanOut = 185;
}  // namespace event

constexpr uint32_t kSanctionsBit = 0x1;

// One region's review on one day. The regions are references, so a change made by one step is seen
// by the next, while u stays fixed for all of them.
struct Review {
  CWorld& world;
  CRegion& neutral;
  CRegion& region;
  int number;
  uint32_t u;
};

bool IsMember(const CRegion& region) { return (region.confirmed.stateFlags & state_flags::kWorldMarketMember) != 0; }

void Raise(const Review& r, int id, uint32_t p1 = 0) {
  r.region.RaiseEvent(r.world, r.number, id, nullptr, p1, 0, 0, 0, 0, false);
}

// The neutral region raises the event for all, with the same id in all four id places and the
// reviewed region's number as the first parameter.
void FanOut(const Review& r, int id, uint32_t p2 = 0) {
  r.neutral.RaiseEventForAll(r.world, id, id, id, id, nullptr, static_cast<uint32_t>(r.number), p2, 0, 0, 0);
}

// Membership is cleared in both the confirmed and the working state under one hold of the lock, so
// that neither copy still shows a member. The later steps of the same day then treat the region as
// an outsider.
void Expel(const Review& r) {
  Raise(r, event::kExpelled);
  FanOut(r, event::kExpelledFanOut);
  {
    std::lock_guard<std::recursive_mutex> hold(r.region.WorkingCopyLock());
    r.region.confirmed.stateFlags &= ~state_flags::kWorldMarketMember;
    r.region.working.stateFlags &= ~state_flags::kWorldMarketMember;
  }
  r.neutral.CancelLoansWith(r.world, true, r.number);
  r.region.ApplyPoliticalEffects(r.world, -0.2f, 0.0f, 0.1f, 0.1f, 0.0f, 0.0f, -0.5f);
}

// At most one branch applies. A member at 0.01 is expelled if the session allows it, and otherwise
// falls through to the warning for values below 0.1. An outsider at 0.01 skips both and gets the
// first reason that fits from the last group: war, unrest, credit, or the call to join.
void ReviewMembership(const Review& r) {
  CRegion& R = r.region;
  const float wi = R.worldIntegrity;
  const bool member = IsMember(R);
  const bool expulsionAllowed = (r.world.sessionSettings.setupFlags & session_setup::kUnExpulsion) != 0;
  if (member && wi < 0.02f && expulsionAllowed) {
    Expel(r);
  } else if (member && wi < 0.1f) {
    FanOut(r, event::kMembershipWarningFanOut, std::bit_cast<uint32_t>(wi));
    Raise(r, event::kMembershipWarning, std::bit_cast<uint32_t>(wi));
  } else if (wi < 0.2f) {
    if (R.confirmed.warSet.Any()) {
      Raise(r, event::kStandingAtWar);
    } else if (R.civApproval < 0.15f) {
      Raise(r, event::kStandingUnrest);
    } else if (R.creditRating < 0.25f) {
      Raise(r, event::kStandingCredit);
    } else if (!member) {
      Raise(r, event::kStandingJoin);
    }
  }
}

// The mean of three ratings plus 0.1 for members: 0.6, 0.5 and 0.4 give 0.5, or 0.6 for a member.
// It must be taken after ReviewMembership, because an expulsion removes the bonus.
float Standing(const CRegion& R) {
  return (R.internationalStanding + R.worldIntegrity + R.domSubsidyRating) * 0.33333334f + (IsMember(R) ? 0.1f : 0.0f);
}

void ReviewSanctions(const Review& r, float standing) {
  if (standing < 0.3f && (r.region.supranationalFlags & kSanctionsBit) != 0) {
    Raise(r, event::kSanctionsLifted);
    FanOut(r, event::kSanctionsLiftedFanOut);
    r.region.supranationalFlags &= ~kSanctionsBit;
  }
}

void ImposeSanctions(const Review& r) {
  CRegion& R = r.region;
  if (!R.confirmed.warSet.Any() || (R.supranationalFlags & kSanctionsBit) != 0) return;
  const int option = r.world.sessionSettings.difficulty[0];
  // The difficulty option works in opposite directions for human and other regions: option 0 gives
  // k = 2 for a human and -2 for the rest.
  const int k = R.status == region_status::kActiveHuman ? 2 - option : option - 2;
  // With k = 2 the chance is 5 in 35, with k = -2 it is 1 in 35. The signed 64-bit comparison
  // keeps a negative right side from turning into a huge unsigned number.
  if (static_cast<int64_t>(r.u % 35) < k + 3) {
    Raise(r, event::kSanctions);
    FanOut(r, event::kSanctionsFanOut);
    R.supranationalFlags |= kSanctionsBit;
  }
}

struct ChanceEvent {
  uint32_t prime;
  int id;
};

// Losses and gains of stock: n = int(stock x share) mod cap, applied above the threshold.
bool MoveStock(CRegion& R, int product, float share, int32_t cap, int32_t threshold, int sign, int32_t& n) {
  float& stock = R.productRows[product].word[product_row::kStock];
  // The remainder wraps and does not clamp: a stock of 10,000,000 at share 0.25 gives 2,500,000,
  // and a cap of 2,000,000 leaves n = 500,000. The caller's n is set even when nothing is moved,
  // so it counts only after a true result.
  n = platform::TruncateToInt32(stock * share) % cap;
  if (n <= threshold) return false;
  stock += static_cast<float>(sign * n);
  return true;
}

// Each event is tested on its own, so several can strike on one day, and a later one sees the
// stock or treasury an earlier one has changed. All draws come from the same u, which makes them
// repeatable on every machine.
void RunChanceEvents(const Review& r) {
  const uint32_t frequency = r.world.sessionSettings.randomEvents;
  if (frequency == 0) return;
  CRegion& R = r.region;
  const uint32_t u = r.u;
  const float* e = R.socialEffects;
  // A threshold drawn from u in steps of 0.01: pct(200) lies between 0.00 and 1.99, and u = 350
  // gives 1.50.
  const auto pct = [u](uint32_t modulus) { return static_cast<float>(u % modulus) * 0.01f; };
  // The frequency is the number of remainders that count as a hit: at 3, the event with prime 367
  // is due for 3 of every 367 values of u.
  const auto due = [&](uint32_t prime) { return u % prime < frequency; };
  int32_t n = 0;
  if (due(367) && e[3] + e[0] + e[5] < pct(200) && MoveStock(R, 0, 0.25f, 2000000, 100000, -1, n))
    Raise(r, 500, static_cast<uint32_t>(n));
  if (due(373) && e[3] + e[2] + e[5] < pct(250) && MoveStock(R, 2, 0.15f, 2000000, 50000, -1, n))
    R.RaiseEvent(r.world, r.number, 501, nullptr, static_cast<uint32_t>(n), 2, 0, 0, 0, false);
  if (due(379) && e[5] + e[3] < pct(150) && MoveStock(R, 3, 0.1f, 4000000, 100000, -1, n))
    R.RaiseEvent(r.world, r.number, 502, nullptr, static_cast<uint32_t>(n), 3, 0, 0, 0, false);
  if (due(457) && pct(80) + 1.5f < e[5] + e[3] + R.civApproval && MoveStock(R, 3, 0.1f, 2000000, 100000, 1, n))
    R.RaiseEvent(r.world, r.number, 503, nullptr, static_cast<uint32_t>(n), 3, 0, 0, 0, false);
  if (due(383) && e[5] + e[3] < pct(150)) {
    // Picks product 8, 9 or 10; u = 100 leaves remainder 1 and so picks 9.
    const int p = static_cast<int>(u % 3) + 8;
    if (MoveStock(R, p, 0.1f, 10000, 1000, -1, n))
      R.RaiseEvent(r.world, r.number, 504, nullptr, static_cast<uint32_t>(n), p, p, 0, 0, false);
  }
  if (due(389) && e[5] < pct(100)) {
    const int p = static_cast<int>(u % 3) + 8;
    if (MoveStock(R, p, 0.1f, 8000, 1000, -1, n))
      R.RaiseEvent(r.world, r.number, 523, nullptr, static_cast<uint32_t>(n), p, p, 0, 0, false);
  }
  if (due(397) && e[5] < pct(100)) {
    // The factor runs from 0 to 3.99. With a gdp of 1e11 and u % 400 = 200 the loss is 2.0 x 1e11
    // x 0.0001 = 20 million, above the 10 million below which nothing happens.
    const float v = static_cast<float>(u % 400) * 0.01f * R.gdp * 0.0001f;
    if (v > 1e7f) {
      R.treasury -= v;
      // The event's parameters are 32-bit words, so the amount travels as the float's bit pattern
      // and must be read back the same way.
      Raise(r, 506, std::bit_cast<uint32_t>(v));
    }
  }
  if (due(401) && pct(20) + 1.0f < e[5] && pct(20) + 0.3f < R.civApproval) {
    const float v = static_cast<float>(u % 400) * 0.01f * R.gdp * 2e-5f;
    if (v > 5e6f) {
      R.treasury += v;
      Raise(r, 507, std::bit_cast<uint32_t>(v));
    }
  }
  if (due(409) && e[2] < pct(75)) {
    const float v = static_cast<float>(u % 200) * 0.01f * R.gdp * 5e-5f;
    float& stock = R.productRows[9].word[product_row::kStock];
    n = platform::TruncateToInt32(stock * 0.04f) % 3000;
    // Money and stock are lost together or not at all: both amounts must pass their thresholds
    // before either is taken.
    if (v > 1e7f && n > 500) {
      R.treasury -= v;
      stock -= static_cast<float>(n);
      R.RaiseEvent(r.world, r.number, 508, nullptr, std::bit_cast<uint32_t>(v), static_cast<uint32_t>(n), 9, 0, 0,
                   false);
    }
  }
  if (due(419) && R.domSubsidyRating < 0.9f && !R.confirmed.warSet.Any() && R.confirmed.alliedSet.Any()) {
    // At most 0.049, so a rating that starts below 0.9 stays below 0.95.
    const float v = static_cast<float>(u % 50) * 0.001f;
    if (v > 0.01f) {
      R.domSubsidyRating += v;
      Raise(r, 509, std::bit_cast<uint32_t>(v));
    }
  }
}

}  // namespace

uint32_t NeutralDayNumber(const CWorld& world, const CRegion& region, int number) {
  // The signed results are cast before adding, so a negative treasury and any overflow wrap in a
  // defined way. A treasury of 5,000,000 contributes 5,000,000 + 5.
  const uint32_t mixed = static_cast<uint32_t>(platform::TruncateToInt32(region.treasury)) +
                         static_cast<uint32_t>(platform::TruncateToInt32(region.treasury * 1e-6f));
  return mixed + world.sessionSettings.sessionRandom + world.gameState.currentTick + static_cast<uint32_t>(number);
}

// Membership is settled first because the standing depends on it, and offers come before new
// sanctions. Chance events run for every active region, member or not.
void RunNeutralRegionDay(CWorld& world, CRegion& neutral) {
  if (world.gameState.batchCounter == 0) return;
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    // The day's number is taken before any step runs, since later steps change the treasury it is
    // mixed from.
    const Review r{world, neutral, *region, number, NeutralDayNumber(world, *region, number)};
    ReviewMembership(r);
    const float standing = Standing(*region);
    ReviewSanctions(r, standing);
    // Integrity above 0.2 also means that no branch of ReviewMembership applied, so a region
    // warned or expelled today gets no offers.
    if (standing > 0.4f && IsMember(*region) && region->worldIntegrity > 0.2f) {
      MakeNeutralRegionOffers(world, neutral, *region, number, r.u);
      ImposeSanctions(r);
    }
    RunChanceEvents(r);
  }
}
