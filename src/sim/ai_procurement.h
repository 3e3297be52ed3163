#pragma once
// The AI's automatic purchase of units for a region, in the third phase of its daily pass: filling the
// free places of the region's bases (command 272) and keeping its reserve filled (command 275), each
// only while the region's automation bits ask for it. Both run on the region's AI thread, read the
// world without the simulation lock and act only by posting commands.
class CWorld;
struct RegionAiState;

// Buys units for the free places of the region's bases of each branch whose automation bit (0x100
// ground, 0x200 air, 0x400 naval) is set, choosing by the auto-fill role table.
void AiPlanBuildQueue(CWorld& world, int slot, RegionAiState& ai);

// Buys reserve units while the reserve has room and automation bit 0x800 is set.
void AiPlanReservePurchase(CWorld& world, int slot, RegionAiState& ai);
