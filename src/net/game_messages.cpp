#include "net/game_messages.h"

#include <cstring>
#include <vector>

#include "net/net_stage.h"

ResultCode SendGameMessage(CNetStage& stage, const void* record, uint32_t target, uint32_t, const void* payload,
                           uint32_t payloadLength) {
  if (!stage.connectedSession) return kResultOk;
  if (record == nullptr || (payload == nullptr && payloadLength != 0)) return kResultBadArgument;
  // Every message begins with its id and its header size.
  uint32_t headerSize = 0;
  std::memcpy(&headerSize, static_cast<const uint8_t*>(record) + 4, sizeof headerSize);
  if (headerSize < 2 * sizeof(uint32_t)) return kResultBadArgument;
  std::vector<uint8_t> message(static_cast<size_t>(headerSize) + payloadLength);
  std::memcpy(message.data(), record, headerSize);
  if (payloadLength != 0) std::memcpy(message.data() + headerSize, payload, payloadLength);
  stage.connectedSession(target, message);
  return kResultOk;
}
