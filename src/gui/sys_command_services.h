#pragma once
// What running a system command asks of the other subsystems, in one interface: the program runs
// with the subsystems behind it (SubsystemSysCommandServices), tests put a recording double in its
// place. The world and the network object's tables are reached directly.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/result_codes.h"
#include "world/net_slot.h"
#include "world/sys_command.h"

class CNewsList;
class CRegion;

class SysCommandServices {
 public:
  virtual ~SysCommandServices() = default;

  // The GUI manager's mode (CGuiManager::kModeMenu, kModeGame, ...).
  virtual int GuiMode() = 0;
  virtual void RequestFullRefresh() = 0;
  // Code 101: compares a peer's file checksum block with this machine's files.
  virtual void CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize> block) = 0;
  // A chat line from a network slot to the slots of the recipient mask (all ones = everybody).
  virtual void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) = 0;
  // Code 104: starts the game that the session settings and the game-start record name; negative
  // on failure.
  virtual ResultCode StartGameFromSettings() = 0;
  // Code 105: leaves the lobby and begins the game.
  virtual void BeginGame() = 0;
  // Code 106: hands a news item received from a peer to the region's news.
  virtual void DeliverNews(std::unique_ptr<CNewsList> item, int region) = 0;
  // Code 107: a player's tick report has been stored (its player has entered the game).
  virtual void PlayerReported() = 0;
  // Code 108 in game: copies a player's setting words into the fields of the region record.
  virtual void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) = 0;
};
