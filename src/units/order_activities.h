#pragma once
// What a free unit's orders ask of it after its move: finding a carrier for a voyage and boarding
// it, embarking at an installation (a transport made beside it), the transport's own voyage, handing
// the stack a landing order and picking up waiting units nearby. Simulation thread, under the
// simulation lock.
struct FreeTurnState;

// Runs the activities in their order. False when the unit was taken aboard a carrier, removed or
// disbanded: its turn ends there without a new delay.
bool RunOrderActivities(FreeTurnState& turn);

// The facing a transport takes when it is made beside an installation: by the installation's side
// (0..5, the six hex directions); any other side keeps `ownFacing`.
float FacingBesideInstallation(int side, float ownFacing);
