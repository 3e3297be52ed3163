// The independent strategy's steps toward the other regions, one region at a time.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "regions/event_news.h"
#include "sim/ai_independent_strategy.h"
#include "sim/ai_strategy_run.h"
#include "sim/ai_strategy_trade.h"
#include "sim/region_ai_state.h"
#include "world/cheat_switches.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/news_list.h"
#include "world/region_ai_fields.h"
#include "world/world.h"

namespace {

namespace flags = region_ai_flags;

constexpr float kCpuBiasPerLevel = 0.05f;
constexpr float kOtherGovernmentBias = 0.05f;
constexpr float kBorderBiasFactor = 1.5f;
constexpr float kAllyMoneyShare = 0.05f;
constexpr float kDependentHelp = 1e8f;
constexpr float kWarChest = 1e9f;
constexpr int kLargeArmy = 150;
constexpr int kTreatyAlliance = 1;
constexpr int kTreatyPeace = 4;
constexpr int kAskForSupportEvent = 200;
constexpr int kBreakTreatySlot = 1;
constexpr uint32_t kLandingTargetLevel = 94;  // a human ally's ground response level above it
constexpr uint32_t kArmsTradeOrders = 0x202008;
constexpr uint32_t kEarlyBatches = 45;

// The friendship ladder: the treaty slots offered in turn and the flag that marks an offer of the
// slot to a human region (made once).
struct Rung {
  int slot;
  uint32_t humanFlag;
};
// Befriend walks these from the top, so slot 30 is offered first and slot 10 last.
constexpr Rung kLadder[] = {
    {30, flags::kTreaty30OfferToHuman}, {12, flags::kTreaty12OfferToHuman}, {10, flags::kTreaty10OfferToHuman}};

float Magnitude(float value) { return std::fabs(value); }

// The relation class toward another region in a state copy of this region.
int RelationClassIn(const RegionState& state, int other) {
  // The allied set is tested first, so a region found in both sets counts as allied.
  if (state.alliedSet.Has(other)) return relation_class::kAllied;
  if (state.warSet.Has(other)) return relation_class::kAtWar;
  return relation_class::kNeutral;
}

// One instance serves the whole loop over the regions. Toward refills the per-region members
// before any step reads them, so the steps must not be called on their own.
class RelationSteps {
 public:
  RelationSteps(StrategyRun& run, IndependentDay& day) : run_(run), day_(day), me_(run.me), n_(run.me.regionNumber) {}

  void Toward(CRegion& r) {
    const int number = r.regionNumber;
    cpu_ = !StrategyRun::IsHuman(r);
    dependent_ = r.parentRegion != 0 && r.parentRegion == me_.regionId;
    // The sum runs on from region to region, so the remainders of v that time the steps below
    // depend on the order of the slots and on the treasuries.
    run_.v += TruncatedWord(r.treasury) + static_cast<uint32_t>(number);
    // A computer-run region at activity 3 gets 0.15, less 0.05 if its government differs; a human
    // one starts from 0. A higher bias makes friendship easier and war harder.
    bias_ = (cpu_ ? kCpuBiasPerLevel : 0.0f) * static_cast<float>(run_.activity);
    if (me_.govType != r.govType) bias_ -= kOtherGovernmentBias;
    // The relation is read once, before the steps, and Trade gets the same value.
    const int c = RelationClassIn(run_.working, number);
    opinion_ = me_.opinion[number];
    damped_ = me_.regard[number];
    tension_ = me_.tension[number];
    switch (c) {
      case relation_class::kAllied:
        Allied(r);
        break;
      case relation_class::kNeutral:
        Neutral(r);
        break;
      case relation_class::kAtWar:
        AtWar(r);
        break;
      default:
        break;
    }
    if (dependent_) HelpDependent(r);
    Trade(r, c);
  }

 private:
  uint32_t Flags() const { return AiFlags(me_).load(std::memory_order_relaxed); }
  // An atomic OR adds the bits without losing others that are set at the same moment.
  void SetFlags(uint32_t bits) const { AiFlags(me_).fetch_or(bits, std::memory_order_relaxed); }
  // The flag holds back offers to human regions only; computer-run ones may get an offer at any
  // time.
  bool MayOffer() const { return (Flags() & flags::kOfferToHuman) == 0 || cpu_; }
  void OfferMoney(const CRegion& r, float amount) const {
    DealProposal gift;
    gift.partner = r.regionNumber;
    gift.moneyOffered = amount;
    run_.Offer(std::move(gift));
  }
  // The same slot is offered and asked, so both sides would enter the same treaty. Money goes one
  // way at most: the callers leave at least one of the two amounts at 0.
  void OfferTreaty(const CRegion& r, int slot, float moneyAsked, float moneyOffered) const {
    DealProposal deal;
    deal.partner = r.regionNumber;
    deal.offeredTreaty = slot;
    deal.askedTreaty = slot;
    deal.moneyAsked = moneyAsked;
    deal.moneyOffered = moneyOffered;
    run_.Offer(std::move(deal));
  }
  bool HoldsBlocLeader(const CRegion& region) const {
    // A slot of 0 names no leader and is skipped.
    for (const uint8_t leader : run_.world.gameState.blocLeaderSlots)
      if (leader != 0 && region.confirmed.alliedSet.Has(leader)) return true;
    return false;
  }
  // Bound to a bloc: allied to a leader, kept out of the blocs, or the dependent of a region allied to one.
  bool Aligned(const CRegion& r) const {
    if (HoldsBlocLeader(r) || r.IsNeutralToBlocs()) return true;
    const CRegion* parent = r.parentRegion != 0 ? run_.world.FindRegionById(r.parentRegion) : nullptr;
    return parent != nullptr && HoldsBlocLeader(*parent);
  }
  // The measure of army strength for both war and peace; the second in-service count is left out.
  int Ground(const CRegion& region) const { return region.unitsInServiceFirst[0]; }

  void Allied(CRegion& r) {
    const int number = r.regionNumber;
    // The share grows with opinion: 0.5 gives 1.5 * 0.05, or 7.5% of the treasury, and from 1.0 up
    // it stays at 10%.
    if (opinion_ > 0 && run_.CanHelpPoor(r) && run_.v % 30 == 2)
      OfferMoney(r, std::min(opinion_ + 1.0f, 2.0f) * kAllyMoneyShare * me_.treasury);
    if (run_.activity < 2 || dependent_) return;
    // An alliance is dropped only with the region already marked as the shared enemy, and with
    // opinion, regard and tension all near their worst.
    if (AiSharedEnemy(me_).load(std::memory_order_relaxed) == number && opinion_ < -0.9f && damped_ < -0.9f &&
        tension_ > 0.9f) {
      // Of 20 values of v, 0 to 3 break the treaty, 4 to 7 send news, and the other twelve do
      // nothing.
      if (run_.v % 20 < 4) {
        // Both sides get a command: this region's names the other with a last argument of 0, the
        // other's names this one with 1.
        run_.Command(command_code::kBreakTreatySlot, number, kBreakTreatySlot, 0);
        run_.CommandFor(number, command_code::kBreakTreatySlot, n_, kBreakTreatySlot, 1);
      } else if (run_.v % 20 < 8) {
        SendNews(r, kAskForSupportEvent);
      }
    }
  }

  // News `event` from this region into r's list, naming this region.
  void SendNews(const CRegion& r, int event) const {
    const uint32_t me = static_cast<uint32_t>(n_);
    const EventNewsContent content{n_, 0, nullptr, {me, 0, 0, 0}, 0, 0};
    // No item may come back, and then nothing is sent.
    if (std::unique_ptr<CNewsList> item = MakeEventNews(run_.world, me_, r.regionNumber, event, content))
      item->Propagate(run_.world);
  }

  void Neutral(CRegion& r) {
    const int number = r.regionNumber;
    if (run_.v % 10 != 3) return;
    // The jitter runs from -0.30 to 0.29 before the division. Variation 1 divides it by 4, and
    // variation 4 or more leaves it whole, since the divisor is held at 1 or above.
    if (run_.variation != 0)
      bias_ += (static_cast<float>((static_cast<uint32_t>(n_) + run_.v) % 60) * 0.01f - 0.3f) /
               static_cast<float>(std::max(5 - run_.variation, 1));
    // This comes after the jitter, so it strengthens a negative bias as much as a positive one.
    if (me_.borderSet.Has(number)) bias_ *= kBorderBiasFactor;
    // With a bias of 0.1 this asks for opinion above 0.8, regard above 0.7 and tension below 0.25.
    if (opinion_ > 0.9f - bias_ && damped_ > 0.8f - bias_ && tension_ < bias_ + 0.15f &&
        Magnitude(me_.sphere - r.sphere) < 0.3f) {
      // Together with the remainder of 3 tested above, this leaves one value of v in 230, such as
      // 23 or 253. The return below applies even when no offer is made, so a region this friendly
      // is not weighed for war.
      if (MayOffer() && run_.v % 23 == 0 && r.parentRegion == 0) Befriend(r);
      return;
    }
    // A region with a positive opinion and a tension under bias + 0.2 that missed the friendly
    // test is left alone.
    if (opinion_ <= 0 || tension_ >= bias_ + 0.2f) ConsiderWar(r);
  }

  // A close friend is offered the alliance at once, without climbing the ladder. Otherwise one
  // call offers at most one treaty, the first on the ladder not yet held.
  void Befriend(const CRegion& r) {
    const int number = r.regionNumber;
    const bool human = !cpu_;
    if (opinion_ > 0.95f - bias_ && damped_ > 0.85f - bias_ && Magnitude(me_.sphere) > 0.7f) {
      OfferTreaty(r, kTreatyAlliance, 0, 0);
      // While this flag is set, MayOffer refuses treaty and peace offers to every human region,
      // not just this one.
      if (human) SetFlags(flags::kOfferToHuman);
      return;
    }
    for (const Rung& rung : kLadder) {
      if (run_.working.treatySets[rung.slot].Has(number)) continue;
      // This returns instead of moving on, so a human region that has not taken one treaty is not
      // offered the next.
      if (human && (Flags() & rung.humanFlag) != 0) return;
      OfferTreaty(r, rung.slot, 0, 0);
      if (human) SetFlags(rung.humanFlag);
      return;
    }
  }

  void ConsiderWar(const CRegion& r) {
    const int number = r.regionNumber;
    const bool sharedEnemy = AiSharedEnemy(me_).load(std::memory_order_relaxed) == number;
    // A human region marked as the shared enemy is fought at a lower tension: with no bias, above
    // 0.65 instead of 0.8.
    const float cb = sharedEnemy && !cpu_ ? 0.15f : 0.0f;
    const float relation = me_.GetRelationTension(run_.world, number);
    // True when both spheres are at 0.3 or above, or both at -0.3 or below, and this rules war
    // out. Spheres of 0.5 and 0.6 give true; 0.5 and -0.6 give false.
    const bool sidesApart = !((me_.sphere < 0.3f && r.sphere > -0.3f) || (me_.sphere > -0.3f && r.sphere < 0.3f));
    // Without a common border, the region must be on the same continent and the tension higher
    // still: above 1.3 for a bias of 0.1.
    const bool near =
        me_.borderSet.Has(number) || (relation > 2.0f * bias_ + 1.1f && r.continentNum == me_.continentNum);
    if (!(relation > bias_ + 0.8f - cb) || sidesApart || !(me_.treasury > kWarChest) || Aligned(r) || !near) return;
    const int g = Ground(me_), gr = Ground(r);
    bool declare = false;
    // A larger army of more than 150 may declare war. Otherwise the enemy must be the shared one
    // or have less than about twice this army, and 150 or fewer units still rule out a
    // declaration.
    if (gr < g && g > kLargeArmy) {
      declare = day_.offensive;
    } else if (sharedEnemy || gr / 2 < g) {
      declare = day_.offensive && g > kLargeArmy;
    } else {
      return;
    }
    if (declare) {
      run_.Command(command_code::kDeclareWar, number);
      SetFlags(flags::kSmallAttack);
      AiAttackTarget(me_).store(static_cast<uint8_t>(number), std::memory_order_relaxed);
    }
    // This is reached without a declaration too. The war flag then leads to WarFooting, which
    // orders bit 0x8, one of the bits that count as offensive when a run starts.
    run_.NameSharedEnemy(number);
    day_.warFlag = true;
  }

  void AtWar(CRegion& r) {
    const int number = r.regionNumber;
    const int g = Ground(me_), gr = Ground(r);
    // Peace is sought only by the side with fewer ground units, while tension is below 1. The
    // return skips the war flag and the targets for this enemy.
    if (MayOffer() && (run_.v % 191 == 0 || CheatSwitchOn(run_.world, GameOptions::kCheatEventNow)) &&
        tension_ < 1.0f && g < gr) {
      OfferPeace(r);
      return;
    }
    day_.warFlag = true;
    if (me_.borderSet.Has(number)) TargetNeighbourEnemy(r);
    if ((Flags() & flags::kLanding) != 0) TargetOverseasEnemy(r);
  }

  void OfferPeace(const CRegion& r) {
    const bool fewLosses = me_.unitsRemoved[1] <= 2.0f * me_.combatCounts[1];
    const int level = cpu_ ? 2 : run_.activity;
    const bool poorer = me_.treasury <= r.treasury;
    // A positive sum is asked for, a negative one is offered. For a computer-run enemy, many
    // losses and the fuller treasury give -200 million plus v % 1000 million: a remainder of 100
    // offers 100 million, 500 asks for 300 million.
    const float m =
        static_cast<float>(run_.v % 1000) * 1e6f +
        static_cast<float>(2 * static_cast<int>(fewLosses) + level + 2 * static_cast<int>(poorer) - 4) * 1e8f;
    OfferTreaty(r, kTreatyPeace, m > 0 ? m : 0.0f, m > 0 ? 0.0f : -m);
    if (!cpu_) SetFlags(flags::kOfferToHuman);
  }

  // An enemy on the border: a target for this region's operations and, now and then, its allies'.
  void TargetNeighbourEnemy(const CRegion& r) {
    const int number = r.regionNumber;
    if (run_.activity > 1 && run_.v % 31 == 5) run_.NameSharedEnemy(number);
    const int k = cpu_ ? 5 : run_.difficulty;
    // The target is set for k values of v in 733, so a higher difficulty names a human enemy more
    // often; below 2 it is never named here.
    if (k < 2 || r.continentNum != me_.continentNum || run_.v % 733 >= static_cast<uint32_t>(k)) return;
    AiAttackTarget(me_).store(static_cast<uint8_t>(number), std::memory_order_relaxed);
    if ((LoadCurrentTick(run_.world) + run_.v) % 3 != 0) return;
    ForEachAllyAtWarWith(number, [&](CRegion& ally) {
      // A human ally's target is changed only if its first control byte is above the limit; a
      // computer-run ally needs just the border.
      const uint8_t* levels = ControlBytes(ally.confirmed);
      if (ally.borderSet.Has(number) && (!StrategyRun::IsHuman(ally) || levels[0] > kLandingTargetLevel))
        AiAttackTarget(ally).store(static_cast<uint8_t>(number), std::memory_order_relaxed);
    });
  }

  // In the landing phase: an enemy with a fleet is reached over the sea.
  void TargetOverseasEnemy(const CRegion& r) {
    const int number = r.regionNumber;
    // The 2 added below keeps the divisor above 0 when difficulty 0 makes the period 0. Difficulty
    // 3 gives one value in 44 against a computer-run enemy; a human one is always one in 16.
    const uint32_t period = cpu_ ? 14u * static_cast<uint32_t>(std::max(run_.difficulty, 0)) : 14u;
    const int fleet =
        r.unitsInServiceFirst[2] + r.unitsInServiceSecond[2] + r.unitsInServiceFirst[3] + r.buildPoints[2];
    if (run_.v % (period + 2) != 0 || fleet == 0) return;
    AiLandingTarget(me_).store(static_cast<uint8_t>(number), std::memory_order_relaxed);
    if (run_.difficulty <= 1 || (LoadCurrentTick(run_.world) + run_.v) % 3 != 0) return;
    // Allies that border the enemy get it as an attack target, the others as a landing target.
    ForEachAllyAtWarWith(number, [&](CRegion& ally) {
      if (StrategyRun::IsHuman(ally)) return;
      (ally.borderSet.Has(number) ? AiAttackTarget(ally) : AiLandingTarget(ally))
          .store(static_cast<uint8_t>(number), std::memory_order_relaxed);
    });
  }

  // Visits the active allies whose own confirmed war set holds the enemy; the alliance itself is
  // read from this region's working copy.
  template <typename Visit>
  void ForEachAllyAtWarWith(int enemy, Visit&& visit) const {
    for (int i = 1; i <= run_.world.HighestSlot(); ++i) {
      CRegion* ally = run_.Region(i);
      if (i == enemy || i == n_ || !RegionIsActive(ally, false) || !run_.working.alliedSet.Has(i)) continue;
      if (ally->confirmed.warSet.Has(enemy)) visit(*ally);
    }
  }

  void HelpDependent(const CRegion& r) {
    const int number = r.regionNumber;
    for (int j = 1; j <= run_.world.HighestSlot(); ++j) {
      if (j == n_ || j == number || !RegionIsActive(run_.Region(j), false)) continue;
      // The dependent's wars are joined without ConsiderWar's tests of army, treasury or tension.
      if (r.confirmed.warSet.Has(j) && !run_.working.warSet.Has(j)) run_.Command(command_code::kDeclareWar, j);
    }
    if (run_.CanHelpPoor(r) && run_.v % 10 == 2) OfferMoney(r, kDependentHelp);
  }

  void Trade(const CRegion& r, int c) {
    const bool everyPass = CheatSwitchOn(run_.world, GameOptions::kCheatMoreOffers);
    // One value of v in seven passes, shifted by this region's number. Enemies and the dependents
    // of other regions are left out.
    if (((static_cast<uint32_t>(n_) + run_.v) % 7 != 0 && !everyPass) || c >= relation_class::kAtWar ||
        (r.parentRegion != 0 && !dependent_))
      return;
    // The term is 0.2 at activity 0, 0 at 2 and -0.1 at 3. Its sign is turned for computer-run
    // partners, so rising activity favours them and counts against human ones.
    const float levelTerm = 0.2f - 0.1f * static_cast<float>(run_.activity);
    float f = opinion_ + (c == relation_class::kAllied ? 1.2f : 1.0f) + (cpu_ ? -levelTerm : levelTerm);
    if (dependent_) f += 1.0f;
    TradeTerms terms;
    terms.f = f;
    terms.rhythm = run_.v;
    terms.k = static_cast<int>(run_.v % 5);
    if (f > 0.8f) {
      terms.a = static_cast<int>(run_.v % 11);
      terms.b = static_cast<int>((run_.t8 + run_.v) % 11);
      TradeProducts(run_, r, terms);
    }
    // Products may still be traded in these cases, but no units are sold. The war flag may come
    // from a region earlier in the loop, so a lower slot can stop sales to a higher one.
    if (dependent_ || (run_.world.gameState.batchCounter <= kEarlyBatches && !everyPass) || run_.working.warSet.Any() ||
        day_.offensive || day_.warFlag)
      return;
    // A human region with none of these order bits is considered only when t8 is a multiple of 4.
    if (run_.t8 % 4 != 0 && !cpu_ && (r.confirmed.settingRows[department::kState].orders & kArmsTradeOrders) == 0)
      return;
    int period;
    if ((me_.worldAvailMask & r.armsAvailMask) != 0) {
      period = 2 + (c != relation_class::kAllied ? 2 : 0);
    } else {
      // Better terms shorten the wait: an ally with f at 1.8 gives 15 - 10 = 5, and a treasury
      // under 3 billion takes off 10 more.
      period = (c == relation_class::kAllied ? 15 : 35) + static_cast<int>(std::trunc(8.0f - 10.0f * f));
      if (me_.treasury < 3e9f) period -= 10;
    }
    // A period of -5 would turn into a huge number in the unsigned cast below, and 0 would divide
    // by zero.
    period = std::max(period, 2);
    if (run_.t8 % static_cast<uint32_t>(period) == 0) SellUnits(run_, r, terms);
  }

  StrategyRun& run_;
  IndependentDay& day_;
  CRegion& me_;
  const int n_;
  bool cpu_ = false;
  bool dependent_ = false;
  float bias_ = 0;
  float opinion_ = 0, damped_ = 0, tension_ = 0;
};

}  // namespace

void DealWithOtherRegions(StrategyRun& run, IndependentDay& day) {
  RelationSteps steps(run, day);
  // Slot order matters, since run.v and the war flag carry over from each region to the next.
  for (int number = 1; number <= run.world.HighestSlot(); ++number) {
    CRegion* other = run.Region(number);
    if (number == run.me.regionNumber || !RegionIsActive(other, false)) continue;
    steps.Toward(*other);
  }
}
