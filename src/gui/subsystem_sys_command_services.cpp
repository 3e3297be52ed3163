/*
 * Passes what a running system command asks for on to the GUI manager, the game start, the chat
 * and the news, adding the world where the target needs one. The object keeps only a reference to
 * that world, so the world must outlive it. Where a method shares its name with the free function
 * it calls, the leading :: is needed, since the member would be found first without it.
 */
#include "gui/subsystem_sys_command_services.h"

#include <cstring>

#include "data/localized_texts.h"
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/loading_wait.h"
#include "net/chat_msg.h"
#include "net/net_stage.h"
#include "regions/region_player_settings.h"
#include "sim/game_session.h"
#include "world/file_checksums.h"
#include "world/news_list.h"
#include "world/world.h"

int SubsystemSysCommandServices::GuiMode() { return GuiManager().mode; }

void SubsystemSysCommandServices::RequestFullRefresh() { GuiManager().RequestFullRefresh(); }

// Every difference goes to the chat, in the localised words, from this machine's network slot to
// all slots (as the notice of a block of the wrong size does).
void SubsystemSysCommandServices::CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize> block) {
  FileChecksumBlock received;
  static_assert(sizeof received == kFileChecksumBlockSize);
  // Copied out rather than cast, because a byte span promises no alignment for the record's
  // fields. The assert ties the record's size to the span's, so the copy reads exactly the block.
  std::memcpy(&received, block.data(), sizeof received);
  const int localSlot = world_.Net().localSlot;
  ::CompareFileChecksums(world_, received, JoinCheckTexts(LocalTexts()),
                         [&](const std::string& line) { SendChatLine(localSlot, kChatToEverybody, line); });
}

void SubsystemSysCommandServices::SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) {
  // The message is a temporary that lives until the end of this statement.
  CChatMsg(senderSlot, recipientMask, text).Send(NetStage(), true);
}

ResultCode SubsystemSysCommandServices::StartGameFromSettings() { return ::StartGameFromSettings(world_); }

void SubsystemSysCommandServices::BeginGame() { BeginAndEnterGame(world_); }

void SubsystemSysCommandServices::DeliverNews(std::unique_ptr<CNewsList> item, int region) {
  CNewsList::Deliver(world_, std::move(item), region);
}

void SubsystemSysCommandServices::PlayerReported() { CloseLoadingWaitOnceLoaded(GuiManager(), world_); }

void SubsystemSysCommandServices::CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) {
  ::CopyPlayerSettingsToRegion(region, words);
}
