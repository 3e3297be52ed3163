#pragma once
// The screen that owns the frames popups open in. A click on a frame, outside the popup it holds,
// ends that popup and goes on to what lies beneath; a right click also closes the other popups. A
// popup opened to stay (flags 0x2) keeps the click and answers with the refusal sound.
#include <optional>

#include "gui/screen.h"

class CGuiManager;

class CHpopupbase : public CHap {
 public:
  explicit CHpopupbase(CGuiManager& manager) : manager_(manager) {}

  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t keys, int x, int y,
                     Cobjects* frame, int extra) override;

  // A click a frame gave up: the manager closes the popup once the frame has finished with the
  // click and then routes the click again.
  struct PassedClick {
    Cobjects* popup;
    int message;
    uint32_t keys;
    int x, y;
  };
  std::optional<PassedClick> TakePassedClick();

 private:
  CGuiManager& manager_;
  std::optional<PassedClick> passed_;
};
