#pragma once
// Commands that come from elsewhere: from a peer (message 0x20001) or from a game file being loaded.
// They are queued without being applied to the working copy (system commands of a peer excepted) and
// change the confirmed copy at their due tick. Neither source is trusted: a command whose region is
// not 1..N, whose sequence does not carry its region in the top byte, whose sequence counter is 0,
// the never-stamped last value or more than kSequenceJumpLimit ahead of the region's counter is
// dropped and traced.
#include <cstdint>
#include <memory>
#include <span>

class CCmdQueList;
class CGameCommand;
class CWorld;

// Queues a received or loaded command: under the command-queue lock the region's command counter
// is raised to the command's counter when it is lower (never the counter of the region played
// here), and the command is inserted in order.
// Returns its node, or nothing when it was dropped.
CCmdQueList* EnqueueReceivedCommand(CWorld& world, std::unique_ptr<CGameCommand> command);

// The network intake of message 0x20001: rebuilds the command from the message bytes (dropping a
// malformed message), applies a system command at once to the working copy, and queues it. True when
// the command was queued. A command due by a tick this machine has already drained arrives too late
// to run where the sender runs it: run a tick late it would part the worlds in silence, so it is
// refused, written in the session log and reported as a sync failure (regions/sync_error.h).
bool ReceiveCommandMessage(CWorld& world, std::span<const uint8_t> message);
