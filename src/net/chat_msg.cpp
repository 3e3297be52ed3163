#include "net/chat_msg.h"

#include "platform/debug_trace.h"

void CChatMsg::Send(bool) const { DebugTrace("chat from slot %d: %s\n", senderSlot, text.c_str()); }
