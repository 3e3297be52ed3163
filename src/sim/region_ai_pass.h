#pragma once
// The region AI's entry points that its thread calls: the set-up of a region's AI when its thread
// starts, and one pass of planning and request serving. The AI acts only by posting commands.
class CWorld;

// Prepares the AI of the region at a player slot (its thread's start).
void RegionAiInit(CWorld& world, int slot);
// One AI pass for the region at a player slot.
void RegionAiRunPass(CWorld& world, int slot);
