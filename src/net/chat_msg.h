#pragma once
// A chat line: from a network slot to the slots of a recipient mask (all ones = everybody).
#include <cstdint>
#include <string>

inline constexpr uint32_t kChatToEverybody = 0xFFFFFFFF;

struct CChatMsg {
  int senderSlot = 0;
  uint32_t recipientMask = kChatToEverybody;
  std::string text;

  // Sends the line to the recipients and, with `addToLog`, adds it to the chat log. Stand-in until
  // the session layer and the chat log exist: the line goes to the debug trace.
  void Send(bool addToLog) const;
};
