#pragma once
// The evaluation that answers an offer from a dependent region on its arrival: the receiving region
// values the offer (with its working allied and war sets, as this machine sees them) and accepts it
// at once when the score is positive.
class CWorld;
class CDipOffer;

bool ApproveDependentOffer(CWorld& world, CDipOffer& offer);
