#pragma once
// The services of system commands as the program runs them: each call goes to its subsystem.
#include "gui/sys_command_services.h"

class CWorld;

class SubsystemSysCommandServices final : public SysCommandServices {
 public:
  explicit SubsystemSysCommandServices(CWorld& world) : world_(world) {}

  int GuiMode() override;
  void RequestFullRefresh() override;
  void CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize> block) override;
  void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) override;
  ResultCode StartGameFromSettings() override;
  void BeginGame() override;
  void DeliverNews(std::unique_ptr<CNewsList> item, int region) override;
  void PlayerReported() override;
  void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) override;

 private:
  CWorld& world_;
};
