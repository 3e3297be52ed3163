#pragma once
// The player's answers to an offer another region sent as news (the news popup's buttons): accept
// it, decline it, or answer with an offer of one's own.
class CGameInterface;
class CNewsList;
class CWorld;

// Accepting posts command 180 for the player's region with the sender and the offer's text: every
// machine carries the deal out at its due tick, or refuses it whole with its reason when an item no
// longer holds. False (nothing posted) for an item that carries no offer or names no sender.
bool AcceptOfferNews(CWorld& world, const CNewsList& item);
// Declining tells the sender (news 401 with the offer's text). False when no news could be made.
bool DeclineOfferNews(CWorld& world, const CNewsList& item);
// The diplomacy popup opens toward the sender with the offer turned round as the draft; sending
// it deletes the item answered.
void CounterOfferNews(CGameInterface& ui, CNewsList& item);
