#pragma once
// The news popup's and the offer screen's actions: a news item answered, sent, deleted, kept or
// centred on; the offer being drafted emptied, its choice byte and its list's first flag set.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> NewsOfferActions();
