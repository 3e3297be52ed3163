#pragma once
// Chat lines the interface sends on the player's behalf (system chat): to everybody, to the
// players of allied, neutral or hostile regions, or to the player alone.
#include <optional>
#include <string>

#include "net/chat_msg.h"

class CWorld;

inline constexpr size_t kSystemChatChars = 111;

namespace system_chat {
inline constexpr int kEverybody = 0;
inline constexpr int kAllied = 1;
inline constexpr int kNeutral = 2;
inline constexpr int kHostile = 3;
inline constexpr int kPrivate = 4;
inline constexpr int kSelf = 5;
}  // namespace system_chat

// The line of a kind (capped at 5) and a text: "(label) text" cut to 111 characters, from the local
// network slot to the slots of the kind. A slot is allied when its region is in the local region's
// allied set (every used slot when there is no local region), hostile when in its war set, neutral
// otherwise. Nothing for an empty text, nor for the private kind, whose recipients are chosen
// nowhere yet.
std::optional<CChatMsg> SystemChatLine(CWorld& world, int kind, const std::string& text);
// Sends that line (and logs it).
void SendSystemChatMessage(CWorld& world, int kind, const std::string& text);
