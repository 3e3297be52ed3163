#pragma once
// The session's lists as the lobby and chat screens show them, rebuilt at each content refresh of
// their list boxes (window thread): the players seated in the network slots and the chat log. The
// host list is CNetStage::UpdateHostList. A network object without an attached session (no world
// of its own yet) lists nothing.
#include <cstdint>
#include <optional>

#include "net/chat_log.h"

class CHap;
class CNetStage;
class Coblistbox;

// One row per slot 1..31 in use, shown by the list's row template (a text row of the slot's name
// without one) and valued with the slot's number. The selection is kept; when no row ends up
// selected on the host, the first one is. A null list: nothing.
void FillNetPlayerList(CNetStage& stage, Coblistbox* list);

// Adds the chat log's lines, oldest first, to `list` (whose rows the caller took out) and returns
// their number. With `recentOnly`, only the lines made within the message display time ("opdelaysms:"
// 6th value) before `now` (the tick count the lines are stamped with). With a row template each line
// is a row of that template as wide as the list, valued with the line's serial (ChatLog::Find);
// without one a text row "sender : text" read from the left, valued with its place in the list, the
// sender being the slot's name (its region's name when it plays one), empty for slot 0. A list with
// rows is laid out and scrolled to its end. A null list lists nothing.
int FormatChatLines(CNetStage& stage, Coblistbox* list, bool recentOnly, CHap* rowTemplate, uint32_t now);

// The chat line of that serial (the value of a templated chat row) while the log holds it.
std::optional<ChatLine> FindChatLine(CNetStage& stage, uint32_t serial);

// The tick count at which the first of the lines that `recentOnly` lists at `now` stops being
// recent, so that a list of recent lines is shown again without it; nothing while none is recent.
std::optional<uint32_t> NextRecentChatLineLeaves(CNetStage& stage, uint32_t now);
