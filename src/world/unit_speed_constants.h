#pragma once
// World values the speed rule reads; they come with the game's data, alike on every machine.
struct UnitSpeedConstants {
  float speedMultiplier = 1.0f;
};
