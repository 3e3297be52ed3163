// Running a system command on the window thread. Commands come from peers as well as from this
// machine, so each is checked against this machine's tables before use: a news item whose texts or
// region lie outside what it names, a sender that names no region of the game or a network slot
// outside the table, or a payload of the wrong size is dropped with a trace.
#include <atomic>
#include <cstring>

#include "data/localized_texts.h"
#include "platform/debug_trace.h"
#include "gui/gui_manager.h"
#include "gui/sys_command_services.h"
#include "gui/sys_commands.h"
#include "net/chat_msg.h"
#include "net/net_stage.h"
#include "world/news_list.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

void Dropped(const SysCommandRecord& rec, const char* reason) {
  DebugTrace("System command %u from region %u dropped: %s\n", rec.code, rec.senderRegion, reason);
}

// A region of the game being played, or nothing.
CRegion* GameRegion(CWorld& world, int number) {
  return number >= 1 && number <= world.HighestSlot() ? world.PlayerRegion(number) : nullptr;
}

// The lines of the check come from this machine's network slot (the world's network object), the
// notice of a block of the wrong size as the comparison's own lines.
void RunJoinCheck(CWorld& world, SysCommandServices& services, const SysCommand& record) {
  if (services.GuiMode() != CGuiManager::kModeGame) return;
  if (record.payload.size() == kFileChecksumBlockSize) {
    services.CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize>(record.payload.data(),
                                                                                   kFileChecksumBlockSize));
    return;
  }
  services.SendChatLine(world.Net().localSlot, kChatToEverybody, LocalTexts().localphrases[kJoinCheckNoticePhrase]);
}

void RunStartFromSettings(CWorld& world, SysCommandServices& services) {
  if (services.GuiMode() == CGuiManager::kModeMenu && !NetStage().isHost) {
    // Loading the game reads its own settings; the rules the host started with stay the session's.
    const SessionSettingsRecord kept = world.sessionSettings;
    const ResultCode result = services.StartGameFromSettings();
    static_cast<SessionSettingsRecord&>(world.sessionSettings) = kept;
    if (result >= 0) world.mapInfo.flags |= map_info_flags::kStarted;
  }
  services.RequestFullRefresh();
}

void RunNews(CWorld& world, SysCommandServices& services, const SysCommand& record) {
  if (services.GuiMode() != CGuiManager::kModeGame || record.payload.empty()) return;
  std::string why;
  std::unique_ptr<CNewsList> item = CNewsList::FromPayload(record.payload, &why);
  if (item == nullptr) return Dropped(record.rec, why.c_str());
  const int region = item->rec.targetRegion;
  if (GameRegion(world, region) == nullptr) return Dropped(record.rec, "news for no region of the game");
  services.DeliverNews(std::move(item), region);
  services.RequestFullRefresh();
}

void RunReportTick(CWorld& world, SysCommandServices& services, const SysCommand& record) {
  const CRegion* sender = GameRegion(world, record.rec.senderRegion);
  if (sender == nullptr) return Dropped(record.rec, "no region of the game sent it");
  if (sender->netSlot >= kNetSlotCount) return Dropped(record.rec, "the sender's network slot is outside the table");
  // The simulation thread's lag test reads it while the clock runs.
  std::atomic_ref<uint32_t>(world.netSlots[sender->netSlot].lastReportedTick)
      .store(record.rec.argument, std::memory_order_release);
  services.PlayerReported();
}

void RunPlayerSettings(CWorld& world, SysCommandServices& services, const SysCommand& record) {
  if (record.payload.size() != kPlayerSettingsPayloadSize) return Dropped(record.rec, "player settings are not 8 bytes");
  const bool inGame = services.GuiMode() == CGuiManager::kModeGame;
  CRegion* sender = GameRegion(world, record.rec.senderRegion);
  if (inGame && sender == nullptr) return Dropped(record.rec, "no region of the game sent it");
  // A player's settings go into its region before its entry's tick report, while every machine's
  // clock still waits for that report; a record after it would reach the machines at different
  // ticks and set their worlds apart.
  if (inGame && sender->netSlot < kNetSlotCount &&
      std::atomic_ref<uint32_t>(world.netSlots[sender->netSlot].lastReportedTick).load(std::memory_order_acquire) != 0)
    return Dropped(record.rec, "player settings after the player entered the game");
  PlayerSettingWords words{};
  std::memcpy(words.data(), record.payload.data(), kPlayerSettingsPayloadSize);
  world.playerSettings[record.rec.senderRegion] = words;
  world.playerSettingsReceived.Add(record.rec.senderRegion);
  if (inGame) services.CopyPlayerSettingsToRegion(*sender, words);
  services.RequestFullRefresh();
}

}  // namespace

void RunSysCommand(CWorld& world, SysCommandServices& services, const SysCommand& record) {
  namespace code = sys_command_code;
  switch (record.rec.code) {
    case code::kJoinCheck: RunJoinCheck(world, services, record); break;
    case code::kStartFromSettings: RunStartFromSettings(world, services); break;
    case code::kBeginGame:
      if (services.GuiMode() == CGuiManager::kModeMenu) services.BeginGame();
      break;
    case code::kNews: RunNews(world, services, record); break;
    case code::kReportTick: RunReportTick(world, services, record); break;
    case code::kPlayerSettings: RunPlayerSettings(world, services, record); break;
    default: break;  // 102, 103 and codes outside 101..108 do nothing
  }
}
