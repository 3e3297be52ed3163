#pragma once
// An object that stands for a region: a picture shows the region's flag (the frame of its
// "flagnum" in the flag strip of the picture's bitmap style) or, without the flag mode, a plain
// frame in the region's colour; any other object takes the region's colour. The tooltip names the
// region, and a player's region the player beside it.
#include <cstdint>
#include <string_view>

class Cobddbitmap;
class Cobjects;
class CWorld;

// The frame of the flag strip that shows the flag of "flagnum" `flag` (0..159 within its sheet; a
// flag number is held to 0..1,599) and the frame a picture without the flag mode shows.
int FlagFrame(int flag);
inline constexpr int kPlainRegionFrame = 30;

// A picture shows frame `frame` of its flag strip (as `FlagFrame`); a colour other than
// kNoFlagColour tints it, kNoFlagColour takes any tint away.
inline constexpr uint32_t kNoFlagColour = 0xFFFFFFFF;
void SetFlagFrame(Cobddbitmap& picture, int frame, uint32_t colour);

// Nothing for a region number that names no region. `format` holds one "%s" for the name (any
// other "%" stands as it is); empty means the name alone.
void SetRegionNameBox(CWorld& world, Cobjects& object, int region, bool flagMode, std::string_view format = {});
