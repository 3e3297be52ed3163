#pragma once
// The entry of "localphrases" that the chat line announcing a region's elimination ends with (after
// the region's number and name).
inline constexpr int kEliminationPhrase = 38;
