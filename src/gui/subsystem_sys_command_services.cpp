#include "gui/subsystem_sys_command_services.h"

#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "net/chat_msg.h"
#include "regions/news_list.h"
#include "regions/region_player_settings.h"
#include "sim/game_session.h"
#include "world/join_check.h"

int SubsystemSysCommandServices::GuiMode() { return GuiManager().mode; }

void SubsystemSysCommandServices::RequestFullRefresh() { GuiManager().RequestFullRefresh(); }

void SubsystemSysCommandServices::CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize> block) {
  ::CompareFileChecksums(world_, block);
}

void SubsystemSysCommandServices::SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) {
  CChatMsg{senderSlot, recipientMask, text}.Send(true);
}

ResultCode SubsystemSysCommandServices::StartGameFromSettings() { return ::StartGameFromSettings(world_); }

void SubsystemSysCommandServices::BeginGame() { ::BeginGame(); }

void SubsystemSysCommandServices::DeliverNews(std::unique_ptr<CNewsList> item, int region) {
  CNewsList::Deliver(world_, std::move(item), region);
}

void SubsystemSysCommandServices::CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) {
  ::CopyPlayerSettingsToRegion(region, words);
}
