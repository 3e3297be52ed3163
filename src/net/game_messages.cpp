#include "net/game_messages.h"

#include <cstring>

#include "net/net_stage.h"

ResultCode SendGameMessage(CNetStage& stage, uint32_t target, std::span<const uint8_t> message) {
  if (!stage.connectedSession) return kResultOk;
  // Every message begins with its id and its header size.
  if (message.size() < 2 * sizeof(uint32_t)) return kResultBadArgument;
  uint32_t headerSize = 0;
  std::memcpy(&headerSize, message.data() + 4, sizeof headerSize);
  if (headerSize < 2 * sizeof(uint32_t) || headerSize > message.size()) return kResultBadArgument;
  stage.connectedSession(target, message);
  return kResultOk;
}
