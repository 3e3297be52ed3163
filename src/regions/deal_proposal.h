#pragma once
// A deal one region proposes to another on its own initiative (the region AI, the scenario's
// scheduled actions): built from its terms and either sent to the partner as an offer in a news item,
// which the partner accepts, refuses or counters like any offer (command 180 carries it out at its
// due tick on every machine, so an offer may be made on any thread that may post), or carried out at
// once on the simulation thread, where every machine does the same at the same tick.
#include <array>
#include <cstdint>
#include <vector>

class CRegion;
class CWorld;

// Days a proposed deal stays open (the game data gives no offer lifetime).
inline constexpr uint32_t kProposalLifetimeDays = 15;

// One product line of a proposal: a row 0..10 and a quantity; a row below 0 names none.
struct ProposedGoods {
  int row = -1;
  float quantity = 0;
};

struct DealProposal {
  int partner = 0;
  // The news item that carries the offer: its event and its four parameters.
  int newsEvent = 0;
  std::array<uint32_t, 4> newsParameters{};
  // Units offered, by id, with their values (0: the unit's own strength).
  std::vector<uint32_t> unitIds;
  std::vector<int32_t> unitValues;
  // Treaty slots (1..127; 0 = none) given and asked, each set or cleared.
  int offeredTreaty = 0;
  bool offeredTreatySet = true;
  int askedTreaty = 0;
  bool askedTreatySet = true;
  // Money paid to the partner and asked of it, each in `instalments` monthly payments (0 counts as 1).
  float moneyOffered = 0;
  float moneyAsked = 0;
  int instalments = 1;
  ProposedGoods goodsOffered;
  ProposedGoods goodsAsked;
};

// Formats the deal from `me` to the proposal's partner (dated today, open kProposalLifetimeDays, the
// war mark set when the two are at war) and sends it as news to the partner. False, with nothing
// sent, for a partner that is not another active region, or when the news item cannot be made (news
// off, an event the scenario does not define).
bool ProposeDealOffer(CWorld& world, const CRegion& me, const DealProposal& proposal);

// The same deal offered (execute false) or carried out at once for the partner, as if it had
// accepted: the partner gives what is asked, `me` what is offered, under a deal id drawn from the
// bank region (NextBankSequenceId). Carrying out is for the simulation thread only. False, with
// nothing done, for a partner that is not another active region (or an offer that cannot be sent);
// a deal whose items fail is refused by the deal itself, with its news.
bool ProposeOrExecuteDeal(CWorld& world, const CRegion& me, const DealProposal& proposal, bool execute);

// The bank region's (slot 0's) number in the top byte, 0x800000 and the bank's command counter
// after its increment, passing over an id some loan already carries: the ids of loans and deals the
// simulation makes itself, alike on every machine. Simulation thread (or before the clock starts).
uint32_t NextBankSequenceId(CWorld& world);
