#pragma once
// The actions and double clicks of the diplomacy screen's offer drafting and of the news popup's
// answers to an offer (offer_actions.cpp).
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> OfferActions();
std::span<const BodyEntry> OfferDoubleClicks();
