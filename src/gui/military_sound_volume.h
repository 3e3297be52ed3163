#pragma once
// How loud a battle sound plays: its volume class by where it happens and who takes part, and the
// volume of that class scaled down as the map zooms out.
struct GameOptions;

namespace military_sound {
// Classes 0..4 of the "opvolume:" values 12..16.
inline constexpr int kOwnVisible = 0;
inline constexpr int kOtherVisible = 1;
inline constexpr int kOwnUnseen = 2;
inline constexpr int kAllyUnseen = 3;
inline constexpr int kOtherUnseen = 4;
}  // namespace military_sound

// `ownParty`: the local region is one of the two; `allyParty`: one of them is allied with it.
int MilitaryVolumeClass(bool hexVisible, bool ownParty, bool allyParty);
// The class volume times the military volume, scaled by the zoom above 1.5.
float MilitarySoundVolume(const GameOptions& options, int volumeClass, float zoom);
