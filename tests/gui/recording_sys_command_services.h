/*
 * Stands in for the real services behind SysCommandServices and turns calls into lines of text
 * that a test can compare as one ordered list. GuiMode is the exception: it answers from a field
 * and leaves no line. Starting a game and delivering news note the call first and then run an
 * optional hook, so whatever the hook triggers appears after its cause.
 */
#pragma once
// A double of the system commands' services that records every call in order, keeps the news items
// it is handed, and lets a test act inside a delivery (post or drain while a drain runs).
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/sys_command_services.h"
#include "world/news_list.h"
#include "world/region.h"

class RecordingSysCommandServices final : public SysCommandServices {
 public:
  // Owns the delivered item, and keeps the thread that delivered it so a test can tell where a
  // drain ran.
  struct Delivery {
    std::unique_ptr<CNewsList> item;
    int region;
    std::thread::id thread;
  };

  int GuiMode() override { return mode; }
  void RequestFullRefresh() override { calls.push_back("RequestFullRefresh"); }
  void CompareFileChecksums(std::span<const uint8_t, kFileChecksumBlockSize> block) override {
    calls.push_back("CompareFileChecksums");
    // The span only views the caller's bytes, so they are copied to outlast the call.
    checksumBlock.assign(block.begin(), block.end());
  }
  void SendChatLine(int senderSlot, uint32_t recipientMask, const std::string& text) override {
    calls.push_back("SendChatLine(" + std::to_string(senderSlot) + "," + std::to_string(recipientMask) + "," + text +
                    ")");
  }
  ResultCode StartGameFromSettings() override {
    calls.push_back("StartGameFromSettings");
    // Runs before the result is read, so the hook may still change startResult.
    if (duringStart) duringStart();
    return startResult;
  }
  void BeginGame() override { calls.push_back("BeginGame"); }
  void DeliverNews(std::unique_ptr<CNewsList> item, int region) override {
    calls.push_back("DeliverNews(" + std::to_string(region) + ")");
    deliveries.push_back({std::move(item), region, std::this_thread::get_id()});
    // The item is stored first, so a nested delivery may grow the vector: that moves the owning
    // pointer, not the item, and the hook's reference stays valid. With a hook set, the item must
    // not be null.
    if (duringDelivery) duringDelivery(*deliveries.back().item);
  }
  void PlayerReported() override { calls.push_back("PlayerReported"); }
  void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words) override {
    // Only the first two setting words are written down.
    calls.push_back("CopyPlayerSettingsToRegion(" + std::to_string(region.regionNumber) + "," +
                    std::to_string(words[0]) + "," + std::to_string(words[1]) + ")");
  }

  int mode = CGuiManager::kModeGame;
  ResultCode startResult = kResultOk;
  std::function<void()> duringStart;
  std::function<void(const CNewsList&)> duringDelivery;

  std::vector<std::string> calls;
  std::vector<uint8_t> checksumBlock;
  std::vector<Delivery> deliveries;
};
