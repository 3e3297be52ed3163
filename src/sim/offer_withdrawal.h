#pragma once
// Offers that two regions sent each other and that still wait in the receiver's news are withdrawn:
// a change of regime or of bloc leaves nothing between them to accept.
class CWorld;

void WithdrawOffersBetween(CWorld& world, int a, int b);
