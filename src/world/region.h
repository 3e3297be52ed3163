#pragma once
// A region (nation) in memory: the stored record plus what lives beside it (its name). Reached
// through the world's tables by region number (the player slot) or record index.
//
// Every game command that changes a region is applied twice: at once on the posting machine to the
// working copy (confirmed = false), and at its due tick on every machine to the confirmed copy
// (confirmed = true). The outstanding-change counter ties the two: FinishChange keeps the copies
// equal whenever no change is outstanding.
//
// Threads: the working copy and the counter are changed by the posting thread (window or AI) while
// the simulation thread changes the confirmed copy and copies it over the working copy. Both sides
// hold WorkingCopyLock for that; see docs/threads.md.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "world/region_record.h"
#include "world/region_relation_row.h"

class CWorld;
class SessionRandom;
class CLoans;
class CResearchList;
struct NeutralOffer;
class CDipOffer;
struct DipOfferItems;

// What an offer's evaluation reports beside its score.
struct OfferEvaluation {
  uint32_t reason = 0;      // the refusal or objection code
  float counterDemand = 0;  // written only when the evaluating region pays no money
  uint32_t hasOfferedTreaty = 0;
  float mutualTotal = 0;
  float moneyIn = 0;          // money the evaluating region would receive
  float moneyOut = 0;         // and pay
  uint32_t itemsPresent = 0;  // either list holds units, unit types or technologies
};

inline constexpr size_t kRegionImageSize = sizeof(RegionRecord);

// Relation classes of another region toward this one.
namespace relation_class {
inline constexpr int kSelf = 0;
inline constexpr int kAllied = 1;
inline constexpr int kNeutral = 2;
inline constexpr int kAtWar = 3;
}  // namespace relation_class

// Bits of a relation mask.
namespace relation_mask {
inline constexpr uint32_t kSelf = 1;
inline constexpr uint32_t kAllied = 2;
inline constexpr uint32_t kNeither = 4;
inline constexpr uint32_t kAtWar = 8;
inline constexpr uint32_t kTreatySlot10 = 16;
}  // namespace relation_mask

class CRegion : public RegionRecord {
 public:
  // A new region is all zero bytes with its list words reset.
  CRegion();

  std::string name;  // "regionname"; reaches files through the game part's string block
  // Beside the record: the manpower that this machine's unconfirmed activations have booked and the
  // confirmed ones not yet taken; it changes under WorkingCopyLock.
  float pendingManpower = 0.0f;
  // Beside the record: the cost of this machine's deployments from the reserve that wait for their
  // confirmed call (units/deploy_from_reserve.h), in all and by unit id; they change under
  // WorkingCopyLock. Each machine reserves only its own requests, so no rule of the simulation may
  // read them.
  float pendingDeploymentCost = 0.0f;
  std::map<uint32_t, float> deploymentReservations;

  // Zeroes the words that must not survive a creation or a load: 60, 220, 43160, both copies'
  // capitals and the first four base hexes of both copies.
  CRegion& InitLists();

  bool IsActive(bool countEliminated) const;
  // Status 0 becomes 3; other values stay.
  void SetDefaultStatus();
  // The status word as a thread other than the simulation thread reads it during a game (posting
  // threads decide with it whether they may act for the region); the simulation thread changes it
  // through StoreStatus.
  int32_t LoadStatus() const {
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(status)).load(std::memory_order_relaxed);
  }
  void StoreStatus(int32_t value) { std::atomic_ref<int32_t>(status).store(value, std::memory_order_relaxed); }

  RegionState& State(bool confirmed) { return confirmed ? this->confirmed : working; }
  const RegionState& State(bool confirmed) const { return confirmed ? this->confirmed : working; }

  int GetRelationClass(bool confirmed, int other) const;
  bool HasRelation(bool confirmed, int other, uint32_t mask) const;

  // The regions into whose hexes units of branch `kind` (0..2) may pass and which they may take (bit
  // 0 standing for unowned hexes), recomputed from the confirmed state and kept as the branch's entry
  // set. `other` (its parent region when it has one), when allied or in treaty slot 10, adds its war
  // set and has its own set recomputed. Nothing for another kind.
  std::optional<RegionSet> RecomputeShareMasks(CWorld& world, int kind, int other);
  // The entry set of a branch as last recomputed (empty for another kind).
  RegionSet BranchEntrySet(int kind) const;
  // The entry set of a branch computed from the confirmed state alone, with `partner`'s war set when
  // it is given; nothing is kept (empty for another kind).
  RegionSet EntrySet(int kind, const CRegion* partner) const;

  // Guards the working copy and the outstanding-change counter. A leaf lock: nothing else is taken
  // while it is held. It is re-entrant so that a change and its counter step form one locked step.
  std::recursive_mutex& WorkingCopyLock() const { return workingLock_; }

  // The end of every change: unconfirmed raises the counter; confirmed lowers it when above 0 and,
  // when it then stands at 0, copies the whole confirmed state over the working state.
  void FinishChange(bool confirmed);
  // The command executor's own count for every command it applies (no copy).
  void CountCommandPass(bool confirmed);
  // A change of the selected copy followed by its counter step, as one step for the other threads.
  template <typename Change>
  void ApplyChange(bool confirmed, Change&& change) {
    std::lock_guard<std::recursive_mutex> hold(workingLock_);
    change(State(confirmed));
    FinishChange(confirmed);
  }

  // ---- Command appliers ---------------------------------------------------------------------------
  // Each receives the confirmed flag first and chooses the copy itself; ids given to records that an
  // applier creates are the command's sequence number, so every machine creates the same ids.
  // Appliers whose owning subsystem is not built yet only make the counter steps that their full
  // form makes and change nothing else (they say so where they are defined).

  // Loans and credit. A loan is taken only when the borrowing limit allows one; a region repays
  // only its own loans.
  void TakeLoan(CWorld& world, bool confirmed, uint32_t loanId, int termMonths);
  void RepayLoan(CWorld& world, bool confirmed, uint32_t loanId);
  void CloseLoan(CWorld& world, bool confirmed, CLoans& loan);
  void CancelLoansWith(CWorld& world, bool confirmed, int creditor);
  // From the confirmed values; 0 when the region has no positive GDP or the limit is below the
  // smallest loan.
  float GetBorrowingLimit() const;
  // The yearly rate for a term of `termMonths`; finite for any GDP.
  float GetLoanInterestRate(const CWorld& world, int termMonths) const;

  // Game events (ids 0..1,499, defined by the scenario). Raised on the receiving region: `subject`
  // is the acting region, `force` lets the event reach a region that is not this machine's player.
  void RaiseEvent(CWorld& world, int subject, int id, const char* text, uint32_t p1, uint32_t p2, uint32_t p3,
                  uint32_t p4, uint8_t tag, bool force);
  // Raised by the acting region: each active region gets the id of its relation to this one.
  void RaiseEventForAll(CWorld& world, int idSelf, int idAllied, int idNeutral, int idWar, const char* text,
                        uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint8_t tag);
  void PostEventNews(CWorld& world, bool checkRemote, int id, int subject, uint32_t value, const char* text,
                     uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, int importanceBonus, uint8_t tag);
  void ShowEventStatusLine(CWorld& world, int id, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4,
                           int importanceBonus);

  // Leaders: chooses a head of state (unless keepHead) and fills the six cabinet posts. Outside
  // multiplayer each score takes a random term drawn from `draws`, the session's shared generator,
  // never the machine's own (none without a generator); in multiplayer no random term enters.
  void SelectLeader(CWorld& world, bool keepHead, SessionRandom* draws);
  // The name shown for the region: the scenario's override, "regionname", else its controller's.
  std::string GetName(const CWorld& world) const;
  // The controller's name: this machine's player's for the local region; in a network game the name
  // of the player whose slot plays the region; else "AI - " in multiplayer, then the head of state's
  // two name parts.
  std::string GetDisplayName(const CWorld& world) const;

  // Government, capital, world market and annexation.
  void SetGovernmentChange(CWorld& world, bool confirmed, int govType);
  void SetCapital(CWorld& world, bool confirmed, uint32_t hex, bool quiet);
  void SetWorldMarketMember(CWorld& world, bool confirmed, int member);
  void AnnexInto(CWorld& world, bool confirmed, int target, int mode, int ownerArgument, bool shareKnowledge);
  void JoinRegion(CWorld& world, bool confirmed, int target);
  void SpawnFormerOwnerUnit(CWorld& world, bool confirmed, uint32_t hex, int former);
  // Merges another region's totals into this one (money, reserves, stocks and the per-person values
  // weighted by the two reference populations).
  void AbsorbRegionTotals(CRegion& other);

  // The end-of-day defeat check: a lost capital falls back on the saved one; a region without land,
  // people or capital (or any, with `force`) is eliminated, its hexes and units handed on, every
  // player told, and `winOutcome` / `lossOutcome` are the game's results if that ends it.
  void CheckElimination(CWorld& world, int force, int winOutcome, int lossOutcome);

  // ---- The session's daily checks (called by the end of day, src/sim/end_of_day.cpp) -------------
  // At each wake of the clock: the day's accumulators start again.
  void ResetDailyAccumulators();
  // At each day's end, before the hex pass: the counts, sums and product-row columns that the pass
  // builds start from 0 (hexes, largest city, build points and branch counters, links, outputs and
  // input shares, the short flags), the day's 8-byte values (kept as the previous day's by then)
  // too, and the day's contacts become the border set.
  void ResetDailyFields();
  // News of the day: a change of readiness (after the first batch) and losses above 1,000.
  void CheckDailyEvents(CWorld& world);
  // Alerts to the region, area won or lost, unrest, and the region's elections, which the band of
  // the largest policy share wins (BalanceSpending).
  void CheckPoliticalChange(CWorld& world);

  // Relations, treaties and war. Treaty slots are 0..127; a slot outside them, war on itself, on
  // region 0 or on a region not in play is refused with a trace and changes nothing.
  // Sets (set) or clears treaty `slot` with `other` in the selected copy, with the slot's own
  // consequences; `cascade` also sets or clears the slots whose parent it is.
  void SetTreaty(CWorld& world, bool confirmed, int slot, bool set, int other, bool cascade, bool effects, bool quiet);
  void SetTreatyFromScheduledAction(CWorld& world, bool confirmed, int other, bool quiet);
  void DeclareWar(CWorld& world, bool confirmed, int other, bool mutual);
  void EndWar(CWorld& world, bool confirmed, int other, bool quiet);
  void BreakTreatySlot(CWorld& world, bool confirmed, int other, int slot, bool mutualBreak);
  void CancelAllTreatiesWith(CWorld& world, bool confirmed, int other, bool quiet, int eventId);
  void StrikeOpposingBlocLeader(CWorld& world, bool confirmed, bool answering);
  // Treaties held either way with `other` in the confirmed copies.
  int CountTreatiesWith(const CWorld& world, int other) const;

  // Political effects on the confirmed values (opinion, regard and tension toward region `other`,
  // the sphere values and the ratings). Changed on the simulation thread only.
  void AddTension(const CWorld& world, int other, float delta);
  void AddOpinion(const CWorld& world, int other, float delta);
  void ShiftSphere(const CWorld& world, int other, float military, float civilian);
  void ApplyPoliticalEffects(CWorld& world, float scale, float worldStanding, float othersOpinion, float civApproval,
                             float milApproval, float tensionRelief, float sphereWeight);
  // Another region's forces acted against this one; 1 when war on the causer is or will be declared.
  int OnMilitaryIncident(CWorld& world, int causer, int kind, int severity);
  float GetRelationTension(const CWorld& world, int other) const;
  // The bloc-wide readiness update of the end of the day, run for a region neutral to the blocs
  // whose "defcon" a war or its end changed: the world tension becomes at least that level (within
  // the tension's limits), unless no neutral region was noted at the last end of day.
  void UpdateBlocReadiness(CWorld& world, int defcon);

  // Agreed deals: the offer's text form travels as the command's payload.
  void ExecuteDeal(CWorld& world, bool confirmed, uint32_t dealId, int partner, std::span<const uint8_t> offerText,
                   bool quiet);
  // Tests (testOnly) or carries out one item list that this region gives to partner: -1 when every
  // item can be (or was) carried out, else the code of the first failure (deal_failure).
  int32_t CarryOutDealItems(CWorld& world, uint32_t dealId, const DipOfferItems& items, int partner, bool testOnly);
  // The worth of one item list for this region, as receiver or giver. `moneySum` (may be null)
  // gathers the money entries; `reason` (may be null) receives a code that stands against the deal.
  float ValueDealItems(CWorld& world, const DipOfferItems& items, bool receiving, float* moneySum, bool allied,
                       bool atWar, uint32_t* reason, uint32_t* itemsPresent);
  // The score of an offer for this region, -1..1, or -2 for a refusal. The allied and war flags
  // start from the confirmed copy in a confirmed pass (`confirmedSets`), else from the working copy.
  float EvaluateOffer(CWorld& world, const CDipOffer& offer, OfferEvaluation& out, bool confirmedSets);
  // Addresses the offer from this region to target and asks target: 2 when it would accept, 0 when
  // it objects or would have to pay, 1 otherwise.
  int EvaluateDealAcceptance(CWorld& world, CDipOffer& offer, int target) const;

  // Region status transactions, on the confirmed state. Each traces and changes nothing for a region
  // (or other region) that is not in play.
  void DeclareIndependence(CWorld& world);
  void ReturnTerritory(CWorld& world, int newOwner);
  void MakeDependent(CWorld& world, int other);
  // An eliminated region first takes back the land of its own that `other` (or its dependents)
  // holds, which brings it back into play; it then becomes `other`'s dependent. With `other` 0 it is
  // set free: back in play when it holds land, it leaves its bloc and parent and stays without one.
  void ReleaseRegion(CWorld& world, int other);
  // The territory deal of a conquest: the region of number `holder` hands this region the hexes of
  // its land that it holds, as the items of a deal carried out at once (all or none: a deal whose
  // test fails hands over nothing). An eliminated region that gets land back is in play again, run
  // by the computer.
  void OfferTerritoryDeal(CWorld& world, int holder);
  void ResetTreatiesOnStatusChange(CWorld& world);
  // Hands each unit of the region's schedule lists to the region whose land it is on or bound for,
  // or removes it; `flag` for annexation and session start (no "regionfallunitdie:").
  void UpdateSchedulesAfterChange(CWorld& world, bool flag);
  // On a defeated region (status 5): its hexes go to the regions around it, pass after pass.
  void ReassignHexesOnDefeat(CWorld& world);
  // On a defeated region: clears every region's relations and treaties with it; 1 when the defeat
  // ends the game (for everyone, or for this machine's player), else 0.
  uint32_t ApplyDefeatTerms(CWorld& world, uint32_t winOutcome, uint32_t lossOutcome);
  // A change of government (0 standing for 1), with `leader` (0: one is chosen) taking office, the
  // opinion costs of the change (withOpinion), leaving the bloc (the alignment turns, treaties with
  // every region are made anew), leaving the bloc leader (with the leader's hexes this region held
  // before handed back when handOverHexes) and the news unless `silent`. Nothing changes when the
  // government stays, no leader differs and neither bloc nor leader is left. Simulation thread.
  void ChangePoliticalStatus(CWorld& world, int government, int leader, bool withOpinion, bool leaveBloc,
                             bool silent, bool leaveLeader, bool handOverHexes);

  // True when the region knows the technology, and for technology 0, an id outside the table and a
  // technology not in play, which every region counts as known.
  bool HasTech(const CWorld& world, int techId) const;
  // True when each prerequisite of the technology that lies in the table is known, together with all
  // of its own prerequisites (loops in the data end the search).
  bool KnowsPrerequisitesOf(const CWorld& world, int techId) const;
  // Sets this region's bit in the technology's set and, the same way, in each of its prerequisites
  // not known yet. An id outside the table marks nothing.
  void MarkTechKnown(CWorld& world, int techId);
  // Marks known the required technologies of every unit type this region may build that is in use
  // (a build count above 0, neither disabled nor a structure type).
  void MarkPrerequisiteTechs(CWorld& world);
  // True for type 0; false for a type outside the table, without a record or with build count 0, or
  // whose required technologies (those in play) are not all known; else whether this region may
  // build it.
  bool IsUnitTypeAvailable(const CWorld& world, int typeId) const;
  // True when the item's two prerequisites (a technology's own, a unit type's required technologies)
  // are each none, outside the table, not in play or known. An unknown kind or index cannot start.
  bool CanStartItem(const CWorld& world, int kind, int index) const;
  // True when techB is a prerequisite of techA, directly or through its prerequisites. Prerequisite
  // loops in the data end the search.
  bool IsTechPrerequisiteOf(const CWorld& world, int techA, int techB) const;

  // Applies a starting relation of the scenario data toward another region: the deltas of opinion,
  // regard and tension (kept at 0 or above); marker -1 puts both at war in both copies, a marker
  // above 0 sets that treaty slot both ways in both copies. A region id that names no region, or
  // this region, changes nothing.
  void ApplyRelationDelta(CWorld& world, const RegionRelationRow& row);

  // Research and build items and the creation of units.
  void CreateUnit(CWorld& world, bool confirmed, uint32_t unitId, int typeId, float strength, uint32_t hex,
                  uint32_t flags);
  void CreateUnitRecord(CWorld& world, bool confirmed, uint32_t unitId, int typeId, int32_t value, uint32_t flags);
  void AbsorbUnitStocks(CWorld& world, uint32_t unitId, int region);
  void AddResearchItem(CWorld& world, bool confirmed, uint32_t itemId, int kind, int index, uint32_t status);
  void MarkItemResearched(CWorld& world, bool confirmed, uint32_t itemId, bool cascade);
  void SetItemStatusBits(CWorld& world, CResearchList& entry, bool confirmed, uint32_t mask, bool set);
  // This region's first entry for the item, or null. The confirmed copy knows only the entries that a
  // confirmed pass made or took over.
  CResearchList* FindItemEntry(CWorld& world, bool confirmed, int index, int kind);
  // True when the region has an entry for the item that is neither finished nor given.
  bool IsItemEntryOpen(CWorld& world, bool confirmed, int index, int kind);
  // An entry for an item known without research: both status words "given", no cost, and this
  // region's bit set in the item's region set.
  void InitItemEntry(CWorld& world, CResearchList& entry);
  // Posts command 386 for this region: the entry's "under way" bit set or cleared.
  void IssueItemStatusCommand(CWorld& world, const CResearchList& entry, bool set);
  // Queues the item (kind 1 technology, 2 unit type) as commands of this region, its missing
  // prerequisite technologies first, deepest first. An index outside its table queues nothing.
  void QueueItemWithPrerequisites(CWorld& world, int index, int kind);

  // Bit 0x200 of the region flag word.
  bool IsNeutralToBlocs() const;
  // Made by the supranational region: an offer to region `target` of offer kind `offerKind`.
  void AddLoanFromOffer(CWorld& world, bool confirmed, int target, int offerKind, const NeutralOffer& offer);
  // The base hex of unit category 0..2 for the region's new units; 0 when there is none.
  uint32_t FindBaseHex(CWorld& world, int category);

  // Small state services: news flag bit `bit` (0..7) of byte 295, and byte 292 + index (0..3) moved
  // by delta within 0..255. An index out of range changes nothing but still counts.
  void SetNewsFlag(bool confirmed, int bit);
  void AddToStateByte(bool confirmed, int index, int delta);

  // ---- Daily economy (run by the end of day on the confirmed state; src/sim/end_of_day.h) --------
  // Today's values into the previous-day fields, and the day's accumulators into the shown figures.
  void SnapshotPreviousDay();
  void PublishDailyAccumulators();
  // The day's population sums, GDP and price index that the product updates start from (and, on the
  // first day, the army's growth into the minimum reserve).
  void SumDayPopulation(const CWorld& world);
  // Output, prices and unit costs of the product rows; consumer demand; stocks and trade offers.
  void UpdateProductRows(const CWorld& world);
  void UpdateProductDemand(CWorld& world);
  void UpdateStocks(const CWorld& world);
  // Consumption of the day with its shortage news, and the imports and exports it implies.
  void UpdateProductNews(CWorld& world);
  // Literacy, crime, births, deaths, migration, the reserve of manpower and stability.
  void UpdateEconomyRates(const CWorld& world);
  // Social effects, readiness, the treasury's daily balance and overdraft interest, alert level.
  void UpdateMilitaryCosts(CWorld& world);
  // Research items, research spending, the technology level, programmes and relation costs.
  void UpdateResearchAndProjects(CWorld& world);
  // GDP per head, unemployment, inflation and the credit rating.
  void UpdateGrowthAndCredit(CWorld& world);
  // Publishes the day's values and realigns the working state when no change is outstanding.
  void CommitDay(const CWorld& world);

  // ---- The cabinet's daily steps (spread over the day by the clock's region steps, on both copies) -
  // Each acts only while its department's post is filled and its minister is in charge.
  void UpdateTreasury(CWorld& world);
  void UpdateDefence(CWorld& world);
  void UpdateResearch(CWorld& world);
  void UpdateLand(CWorld& world);
  void UpdateStateAverages();

  // ---- Values, costs and small services ------------------------------------------------------------
  // Read-only figures of the selected copy (confirmed flag) or of the record, for the economy, the AI
  // and the screens. Costs are yearly amounts.
  float GetEconomyIndex(bool confirmed) const;
  float GetAverageTaxRate(bool confirmed) const;
  float GetSpendingAverage(bool confirmed) const;
  int32_t GetLandArea(const CWorld& world) const;
  int CountUnitsInService(bool firstGroupOnly) const;
  float GetWorldMarketDues(bool force) const;
  // Category k (0..7) of the social spending; k below 0 sums all eight.
  float GetSocialSpendingCost(int k, bool confirmed) const;
  float GetDevelopmentCost(int level) const;
  float GetGdpcCostBase() const;
  float GetIntelligenceFixedCost() const;
  float GetMilitaryIntelligenceCost(bool confirmed) const;
  float GetMilitaryOperationsCost(bool confirmed) const;
  float GetMilitarySalariesCost(bool confirmed) const;
  float GetResearchCost(bool confirmed) const;
  void UpdateMilitaryCostScale(bool confirmed);
  // End of day: the eight social cost rates from population, prices and service levels.
  void UpdateSocialCostRates(const CWorld& world);
  // End of day: the budget lines and totals of the selected copy.
  void ComputeEconomyTotals(const CWorld& world, bool confirmed);

  // Item data of a research or build entry, by its kind (1 technology, 2 unit type) and index.
  std::string GetItemName(const CWorld& world, int kind, int index) const;
  std::string GetTechName(const CWorld& world, int techId) const;
  int GetItemPrerequisite(const CWorld& world, int kind, int index, int k) const;
  float GetTechResearchValue(const CWorld& world, int kind, int index, int k) const;
  float GetItemValue(const CWorld& world, int kind, int index) const;
  float GetItemCostRatio(const CWorld& world, int kind, int index, float x) const;

  // Product p (0..10): the screens' status band 0..4 and the ratio of the price paid when short.
  int GetProductStatus(const CWorld& world, int p) const;
  float GetProductShortfallRatio(const CWorld& world, int p) const;

  // Counters that combat and territory changes feed.
  void AddTerritoryChange(int delta, bool countHexes);
  void AddUnitLosses(float amount);
  void AddCombatTotals(float amount);
  void AddCombatCounts(int count);
  void AddRemovalCounts(int count);
  // This region's rank by a record field: 1 plus the active regions that beat it.
  int CountRegionsAbove(CWorld& world, float RegionRecord::*field, bool lowerIsBetter) const;

  // The AI's policy shares (record offset 32); returns the index of the largest.
  int BalanceSpending(const CWorld& world);
  // Rescale every social spending level, or every budget rate, toward a target mean by commands.
  void IssueSocialSpendingCommands(CWorld& world, float target);
  void IssueBudgetRateCommands(CWorld& world, float target);

  // Copies the whole working state as one step for the other threads: under the working-copy lock,
  // so a screen reading it while a posting or the simulation thread changes it gets no torn copy.
  void CopyWorkingStateTo(RegionState& out) const;

  // The stored image: 43,604 bytes, every byte kept, reserved stretches included. Storing holds the
  // working-copy lock, so a game may be saved while a posting thread changes the working copy.
  void StoreImage(std::span<uint8_t, kRegionImageSize> out) const;
  void LoadImage(std::span<const uint8_t, kRegionImageSize> in);

 private:
  mutable std::recursive_mutex workingLock_;
  // Memory only, recomputed before use; guarded by workingLock_ (any thread may recompute).
  std::array<RegionSet, 3> branchEntrySets_{};
};

inline bool RegionIsActive(const CRegion* region, bool countEliminated) {
  return region != nullptr && region->IsActive(countEliminated);
}
