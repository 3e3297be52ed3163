// The window thread's notices made visible: game-event popups, the chat notice and the check of
// the host's program version.
#include <cstdio>
#include <string>

#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "net/chat_msg.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "world/file_checksums.h"
#include "world/net_slot.h"
#include "world/news_board.h"
#include "world/session_settings.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr int kFirstGameEndEvent = 96;
constexpr int kLastGameEndEvent = 99;
constexpr uint32_t kGameEndElection = 97;
constexpr uint32_t kGameEndUnification = 95;
constexpr uint32_t kMuteChatBit = 1u << 31;  // "bsoundmutechat:", interface flag word 2
constexpr int kChatVolumeSlot = 9;           // the tenth "opvolume:" value
constexpr uint32_t kIgnoreVersionBit = 1u << 29;

}  // namespace

void CGuiManager::ShowEventPopup(int code) {
  const char* screen = nullptr;
  if (code >= kFirstGameEndEvent && code <= kLastGameEndEvent) lastGameEndEvent = static_cast<uint32_t>(code);
  switch (code) {
    case 1:  // the day's old news go
      ExpireOldNewsOfActiveRegions(World());
      RequestFullRefresh();
      return;
    case 2:  // a day ended
      RequestFullRefresh();
      return;
    case 3:
      if (Services().MailWaiting()) screen = "EMAIL";
      break;
    case 96:
      screen = "POP_CONQUER";
      break;
    case 97:
      screen = "POP_ELECT";
      break;
    case 98: {
      const uint32_t kind = Services().GameEndKind();
      if (kind == kGameEndElection) {
        screen = "POP_ELECT";
      } else if (!Services().Multiplayer() && kind == kGameEndUnification) {
        screen = "POP_UNI";
      } else {
        screen = "POP_VIC";
      }
      break;
    }
    case 99:
      screen = "POP_VIC";
      break;
    default:
      return;
  }
  if (screen == nullptr) return;
  ClosePopups();
  OpenHapPopup(screen, 0, kCentredX, -1);
}

void CGuiManager::OnChatMessage() {
  const GameOptions& options = Options();
  if (!(options.flagWords[2] & kMuteChatBit))
    Services().PlayInterfaceSound(options.chatSoundNum, options.volumes[kChatVolumeSlot]);
  if (mode == kModeGame) RefreshHap("CHAT", false, false);
}

void CGuiManager::ShowVersionMismatch() {
  const SessionSettings& settings = World().sessionSettings;
  const uint32_t host = settings.programVersion;
  if (host == kSessionProgramVersion || (settings.optionFlags & kIgnoreVersionBit)) return;
  const int slot = NetStage().localSlot;
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(NetStage(), World());
  const std::string name = slots[static_cast<size_t>(slot) % slots.size()].GetDisplayName();
  const std::string& phrase = LocalTexts().localphrases[kVersionMismatchPhrase];
  char line[512];
  std::snprintf(line, sizeof line, "(%s) %s\n  Host %u.%u.%u, Local %u.%u.%u.", name.c_str(), phrase.c_str(),
                (host >> 16) & 0xFF, (host >> 8) & 0xFF, host & 0xFF, (kSessionProgramVersion >> 16) & 0xFF,
                (kSessionProgramVersion >> 8) & 0xFF, kSessionProgramVersion & 0xFF);
  CChatMsg(0, kChatToEverybody, line).Send(NetStage(), true);
}
