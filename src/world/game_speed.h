#pragma once
// The game speed as a level from 0 (paused) to 6, and its value in ticks per second: the level's
// threshold of the "speedrateslices" option, doubled when "bspeeddouble" is set.
#include <cstdint>

class CWorld;
struct CGameState;
struct GameOptions;

inline constexpr int kTopSpeedLevel = 6;

// The ticks per second of a level (clamped to 0..6) under the options.
int32_t SpeedValueOfLevel(const GameOptions& options, int level);
// The first level whose value the state's speed does not exceed; 6 when it exceeds them all.
int GetSpeedLevel(const CGameState& state, const GameOptions& options);

// Sets the speed to a level (clamped to 0..6) under the program's options. In a timed-turn game the
// speed changes only while a turn runs. A level above 0 is kept as the resume level; the interface
// shows whether the speed is 0 (through the world's port). Outside a multiplayer session, or in the
// confirmed pass, the speed value is stored at once; while the interface is in a game the value is
// also posted as command 0x8003, which carries it to the peers (a running speed chosen while a
// network game is paused names the pause point it resumes from).
void SetGameSpeed(CWorld& world, int level, bool confirmed);
