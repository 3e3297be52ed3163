/*
 * Holds the sample scenario's news events as one constant table and turns it into the world's
 * event definitions. FillEvents walks the table, has MakeEvent build a definition from each row
 * and stores it in the world under the row's id. EventIds hands out the ids alone, taken from the
 * same table at compile time, so the two can't drift apart and EventIds needs no world and no
 * earlier FillEvents. The table is the only place to edit when an event is added, dropped or
 * reworded.
 */
#include "support/scenario_events.h"

#include <array>
#include <memory>

#include "world/world.h"

namespace scenario {

namespace {

// Parameter kinds the news texts know.
constexpr uint8_t kNone = 0;
constexpr uint8_t kRegion = 1;
// Carries plain figures: a project, a readiness level, years, a percentage, a reason. Rows 291 and
// 293 also pass a unit's type this way, as a number and not as kType.
constexpr uint8_t kNumber = 3;
constexpr uint8_t kMoney = 4;
// In rows 125, 126 and 379 this is the third parameter and the text has no place for it; in 380
// and 459 it comes first and fills the first "%s".
constexpr uint8_t kUnit = 6;
constexpr uint8_t kType = 8;
// Stands second wherever it is used, after the region, type, number or unit that the news is
// about.
constexpr uint8_t kPlace = 31;

constexpr uint8_t kNews = 0x1;           // news of the first kind
// Contains the kNews bit: 0x9 is 0x1 | 0x8, so a test for plain news matches these events too.
constexpr uint8_t kNewsAndStatus = 0x9;  // news and a status line
// A bit apart from kNews, not an addition to it: 0x2 has 0x1 clear, so a test for the kNews bit
// alone passes over rows 610 to 612.
constexpr uint8_t kNewsForAll = 0x2;     // raised by a timed action for every region

// The news kind and sub-kind of an offer, which the receiving computer player answers.
constexpr uint8_t kOfferKind = 20;
// Does double duty: it marks the news as an offer and is also the accept answer, which is why it
// goes first of the three answer bytes in MakeEvent.
constexpr uint8_t kOfferSubKind = 12;
// The answers of the news popup's buttons to an offer (column 20): accept (the sub-kind), decline,
// counter with an offer of one's own.
constexpr uint8_t kDeclineOffer = 13, kCounterOffer = 14;

// One row of the table. The rows are filled by position, so moving or inserting a field here means
// changing each row to match.
struct EventSpec {
  // Needs 16 bits: the ids run up to 997, well past what a byte holds.
  uint16_t id;
  // Larger means more pressing: a unit queued for production has 20, a war declared on us 90.
  uint8_t importance;
  uint8_t delivery;
  // The kinds of up to four parameters, in the order the text's "%s" places take them. A shorter
  // list leaves the rest at 0, which is kNone; a fifth kind would not compile.
  std::array<uint8_t, 4> kinds;
  const char* title;
  const char* text;
  // Left out by ordinary rows, which then get false; rows 400 and 405 set it, and MakeEvent gives
  // those the answer bytes.
  bool offer = false;
};

// Keep the rows in ascending id order and each id unique: kIds copies them as they stand, without
// sorting, and EventIds promises ascending ids. The kinds must follow the order of the words: row
// 325 lists number, money, number for its years, sum and percentage. A row may list more kinds
// than its text shows, as 125 does with three kinds and two "%s" places.
constexpr EventSpec kEvents[] = {
    {2, 60, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s, claiming a border was crossed."},
    {3, 90, kNewsAndStatus, {kRegion}, "War declared on us", "%s has declared war on us!"},
    {4, 70, kNews, {kRegion, kRegion}, "War on an ally", "%s has declared war on our ally %s."},
    {6, 50, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s."},
    {7, 50, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s over a broken treaty."},
    {8, 50, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s to defend an ally."},
    {35, 30, kNews, {kNumber}, "Development", "Work has begun on development project %s."},
    {50, 80, kNews, {kRegion, kRegion}, "We declare war", "We have declared war on %s."},
    {51, 60, kNews, {kRegion, kRegion}, "Our ally at war", "Our ally %s has declared war on %s."},
    {52, 60, kNews, {kRegion, kRegion}, "War against an enemy", "%s has declared war on %s, with whom we are at war."},
    {53, 50, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s after an attack on its forces."},
    {54, 50, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s to win back lost land."},
    {94, 40, kNews, {kRegion}, "World market", "%s has left the world market."},
    {95, 40, kNews, {kRegion}, "World market", "%s has joined the world market."},
    {109,
     40,
     kNews,
     {kMoney, kMoney},
     "World market loan",
     "We borrowed %s from the world market, repaid at %s a year."},
    {111, 40, kNews, {kRegion}, "Shortage", "%s is short of goods it needs."},
    {112, 60, kNewsAndStatus, {kNone}, "Shortage", "Our stocks are running low."},
    {124, 40, kNews, {kType, kPlace}, "Fire from an ally", "Our %s at %s has been fired upon by an ally."},
    {125, 50, kNews, {kType, kPlace, kUnit}, "Attack on our ground", "Our %s at %s was attacked on our own ground."},
    {126,
     50,
     kNews,
     {kType, kPlace, kUnit},
     "Attack across the border",
     "Our %s at %s was attacked from across the border."},
    {138, 30, kNews, {kRegion, kMoney}, "Loan payment", "%s has paid us %s towards its loan."},
    {144, 40, kNews, {kType, kPlace}, "Under fire", "Our %s at %s has come under fire."},
    {149, 60, kNews, {kRegion, kRegion}, "Treaty broken", "%s has broken its treaty with %s."},
    {158, 40, kNews, {kNumber}, "Readiness", "Our forces have reached readiness level %s."},
    {165, 30, kNews, {kRegion}, "Deal expired", "Our deal with %s has expired."},
    {166, 40, kNews, {kRegion}, "Deal refused", "The deal with %s was refused: we are at war with them."},
    {169, 70, kNews, {kRegion, kRegion}, "War", "%s, our enemy, has declared war on %s."},
    {210, 30, kNews, {kRegion}, "Research sharing", "Our research sharing with %s has changed."},
    {212, 30, kNews, {kRegion}, "Military access", "Military access with %s has changed."},
    {218, 30, kNews, {kRegion}, "Trade embargo", "Our trade embargo against %s has changed."},
    {246, 70, kNews, {kRegion}, "Treaties cancelled", "%s has cancelled every treaty with us."},
    {248, 50, kNews, {kRegion, kRegion}, "Treaties cancelled", "%s has cancelled all its treaties with %s."},
    {261, 30, kNews, {kNumber}, "Development", "Development project %s is complete."},
    {275, 60, kNews, {kRegion}, "Treaty broken", "%s has broken a treaty with us."},
    {276, 40, kNews, {kRegion}, "Treaty ended", "%s and we have agreed to end a treaty."},
    {278, 40, kNews, {kRegion, kMoney}, "Loan payment", "We paid %s goods worth %s towards our loan."},
    {281, 40, kNews, {kRegion, kPlace}, "Occupation", "Forces of %s hold out at %s."},
    {284, 40, kNews, {kRegion, kPlace}, "Occupation", "%s has lost control of %s."},
    {285, 40, kNews, {kRegion, kPlace}, "Occupation", "%s has taken %s."},
    {286, 40, kNews, {kRegion, kPlace}, "Occupation", "%s's garrison at %s has surrendered."},
    {287, 40, kNews, {kRegion}, "Shortage", "Our ally %s is short of goods it needs."},
    {288, 40, kNews, {kRegion, kPlace}, "Occupation", "Resistance against %s grows at %s."},
    {289, 40, kNews, {kRegion, kPlace}, "Occupation", "%s has garrisoned %s."},
    {291, 30, kNews, {kNumber, kPlace}, "Refit", "A unit of type %s has finished its refit at %s."},
    {292, 50, kNewsAndStatus, {kNumber}, "Production", "Our production efficiency is falling (%s)."},
    {293, 30, kNews, {kNumber, kPlace}, "Refit", "A unit of type %s is back in service at %s."},
    {300, 70, kNews, {kRegion, kRegion}, "Peace", "The war between %s and %s is over."},
    {301, 60, kNews, {kRegion, kRegion}, "Alliance", "%s and %s have formed an alliance."},
    {323, 40, kNews, {kRegion, kMoney}, "Loan", "%s has taken a loan of %s."},
    {325, 30, kNews, {kNumber, kMoney, kNumber}, "Loan renewed", "Our loan runs %s more years: %s at %s percent."},
    {328, 50, kNews, {kRegion, kPlace}, "New capital", "%s has moved its capital to %s."},
    {358, 80, kNews, {kRegion, kRegion}, "Annexation", "%s has been annexed by %s."},
    {364, 30, kNews, {kType}, "Damage", "Our %s has been damaged."},
    {379, 40, kNews, {kType, kPlace, kUnit}, "Attack", "Our %s at %s was attacked."},
    {380, 40, kNews, {kUnit}, "Fire from an ally", "Our %s has been fired upon by an ally."},
    {381, 60, kNews, {kRegion, kRegion}, "War", "%s, our ally, has been attacked by %s."},
    {399, 50, kNews, {kType}, "Enemy destroyed", "Our forces have destroyed an enemy %s."},
    // A computer player's offer (its strategy's treaties, peace, trade, money and units) and its
    // counter-offer: offers the receiver answers; and the plain news of an offer declined.
    {400, 60, kNews, {kRegion}, "Offer", "%s makes us an offer.", true},
    {401, 40, kNews, {kRegion}, "Offer declined", "%s has declined our offer."},
    {402, 40, kNews, {kRegion}, "Deal done", "Our deal with %s has been carried out."},
    {403, 40, kNews, {kRegion, kNumber}, "Deal failed", "Our deal with %s failed (reason %s)."},
    {404, 40, kNews, {kRegion}, "Deal failed", "%s could not carry out its side of our deal."},
    {405, 60, kNews, {kRegion}, "Counter-offer", "%s answers our offer with one of its own.", true},
    {413, 30, kNews, {kRegion, kMoney}, "World market loan", "%s has borrowed %s from the world market."},
    {419, 20, kNews, {kNone}, "Production", "A new unit has been queued for production."},
    {446, 40, kNewsAndStatus, {kNone}, "Supply", "One of our units cannot be resupplied where it stands."},
    {455, 60, kNewsAndStatus, {kType, kPlace}, "Facility destroyed", "Our %s at %s has been destroyed."},
    {456, 30, kNews, {kType, kPlace}, "Facility destroyed", "A %s at %s has been destroyed."},
    {459, 60, kNewsAndStatus, {kUnit, kPlace}, "Unit destroyed", "Our %s has been destroyed at %s."},
    {499, 90, kNews, {kNone}, "The Marrow Sea", "Seven nations share the shores of the Marrow Sea. Lead yours well."},
    {574, 30, kNews, {kRegion}, "Public mood", "Public feeling in %s has shifted."},
    {610, 60, kNewsForAll, {kRegion, kRegion}, "Pact", "%s and %s have signed a pact of non-aggression."},
    {611,
     80,
     kNewsForAll,
     {kRegion, kRegion},
     "War in the south",
     "%s has declared war on %s over the southern straits."},
    {612, 50, kNewsForAll, {kRegion, kRegion}, "Reinforcements", "%s rushes fresh infantry to the front against %s."},
    {909, 90, kNews, {kRegion, kRegion}, "Strike", "%s has launched a strike against %s."},
    {910, 90, kNews, {kRegion, kRegion}, "Strike", "%s has struck at %s. We stand aside."},
    {929, 50, kNews, {kRegion, kRegion}, "Alliance", "%s and %s are now allies."},
    {930, 50, kNews, {kRegion, kRegion}, "War", "%s and %s are now at war."},
    {981, 40, kNews, {kRegion}, "Border change", "Hexes change hands under our deal with %s."},
    {990, 70, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s, a neutral."},
    {991, 70, kNews, {kRegion, kRegion}, "War", "%s has declared war on %s, our enemy's ally."},
    {995, 80, kNews, {kRegion, kRegion}, "Annexation", "We have annexed %s."},
    {996, 80, kNews, {kRegion, kRegion}, "Annexation", "Our ally %s has annexed %s."},
    {997, 80, kNews, {kRegion, kRegion}, "Annexation", "Our enemy %s has annexed %s."},
};

// Sized from kEvents and filled by the compiler, so a new row appears here without further work.
constexpr auto kIds = [] {
  std::array<uint16_t, std::size(kEvents)> ids{};
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = kEvents[i].id;
  return ids;
}();

// Builds a fresh definition from a row and passes its ownership to the caller. Whatever is not set
// here keeps the value EventDefinition starts with.
std::unique_ptr<EventDefinition> MakeEvent(const EventSpec& spec) {
  auto event = std::make_unique<EventDefinition>();
  event->id = spec.id;
  event->deliveryFlags = spec.delivery;
  // Category and level are the same for every event of the sample; they have no column in the
  // table.
  event->category = 1;
  event->level = 1;
  event->importance = spec.importance;
  // An offer carries 20 in byte8 and the answers 12, 13 and 14 in the first three places of
  // bytes52. For other events these bytes stay untouched, so plain news such as 401 is not taken
  // for an offer.
  if (spec.offer) {
    event->byte8 = kOfferKind;
    event->bytes52[0] = kOfferSubKind;
    event->bytes52[1] = kDeclineOffer;
    event->bytes52[2] = kCounterOffer;
  }
  // Copies all four places, the unused ones as kNone. Row 3, with one region, gives 1, 0, 0, 0.
  for (size_t i = 0; i < spec.kinds.size(); ++i) event->parameterKinds[i] = spec.kinds[i];
  event->texts[0] = spec.title;
  // The first of the three variants the news picks from; an empty variant falls back to it.
  event->texts[2] = spec.text;
  return event;
}

}  // namespace

// The span points into a constant that lives as long as the program, so callers may keep it.
std::span<const uint16_t> EventIds() { return kIds; }

void FillEvents(CWorld& world) {
  // The id itself is the key into eventDefinitions, not the row's position. Were an id listed
  // twice, the later row would replace the earlier; a second call likewise puts new definitions in
  // place of the first ones.
  for (const EventSpec& spec : kEvents) world.eventDefinitions[spec.id] = MakeEvent(spec);
}

}  // namespace scenario
