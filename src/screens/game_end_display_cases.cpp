// The end-of-game message (173) from the game's outcome: outcomes 0..11 are victories, 90..101
// defeats. The winner byte names the region the message speaks of and the session's victory
// technology the technology of a technology victory or defeat. Localised texts are filled by
// "%s" in turn, never used as printf formats.
#include "screens/game_end_display_cases.h"

#include <array>
#include <string>

#include "gui/ob_list_box.h"
#include "regions/news_text.h"
#include "screens/display_case_helpers.h"
#include "world/game_command.h"
#include "world/region.h"

namespace {

constexpr uint32_t kFirstDefeat = 90;
constexpr uint32_t kTechnologyVictory = 11;
constexpr uint32_t kTechnologyDefeat = 101;
constexpr uint32_t kConquestDefeat = 95;
constexpr uint32_t kAnnexedDefeat = 100;
constexpr uint32_t kDefeatWithoutFarewell = 96;
constexpr int kVictoryEnding = 8;  // "uitext": what follows a victory
constexpr int kDefeatEnding = 9;   // and a defeat
constexpr size_t kMessageLimit = 1023;

std::string Filled(const std::string& pattern, std::array<std::string, 4> parameters) {
  return FillNewsTemplate(pattern, parameters, kMessageLimit);
}

std::string EndMessage(CWorld& world) {
  const CGameState& state = world.gameState;
  const uint32_t c = state.outcome;
  const LocalizedTexts& texts = LocalTexts();
  const CRegion* region = world.PlayerRegion(state.winner);
  const std::string name = region != nullptr ? region->GetName(world) : std::string();
  const std::string controller = region != nullptr ? region->GetDisplayName(world) : std::string();
  const int64_t t = world.sessionSettings.victoryTech;
  const std::string technology =
      t > 0 && static_cast<size_t>(t) < world.techs.size() ? world.techs[static_cast<size_t>(t)].name : std::string();
  const bool multiplayer = world.Net().multiplayer;

  if (c == kConquestDefeat || c == kAnnexedDefeat) {
    const int64_t entry = c - kFirstDefeat;
    return multiplayer ? Filled(LocalizedEntry(texts.losetextmp, entry), {name, controller, {}, {}})
                       : Filled(LocalizedEntry(texts.losetext, entry), {name, {}, {}, {}});
  }
  if (c == kTechnologyDefeat) {
    const int64_t entry = c - kFirstDefeat;
    return multiplayer ? Filled(LocalizedEntry(texts.losetextmp, entry), {name, controller, technology, {}})
                       : Filled(LocalizedEntry(texts.losetext, entry), {name, technology, {}, {}});
  }
  if (c < kFirstDefeat && state.winners.Has(LocalRegionIndex(world))) {
    const std::string victory = c == kTechnologyVictory
                                    ? Filled(LocalizedEntry(texts.wintext, c), {technology, {}, {}, {}})
                                    : LocalizedEntry(texts.wintext, c);
    return victory + LocalizedEntry(texts.uitext, kVictoryEnding);
  }
  std::string defeat = LocalizedEntry(texts.losetext, c % kFirstDefeat);
  if (c != kDefeatWithoutFarewell) defeat += LocalizedEntry(texts.uitext, kDefeatEnding);
  return defeat;
}

// Into a word list; a text object takes the message through the common tail.
void GameEndMessage(DisplayCall& call) {
  const std::string message = EndMessage(call.context.world);
  if (call.views.words != nullptr) {
    call.KeepText();
    call.views.words->SetText(message.c_str(), 0, false);
  } else {
    call.HandText(message);
  }
}

constexpr CaseEntry kCases[] = {{173, GameEndMessage}};

}  // namespace

std::span<const CaseEntry> GameEndDisplayCases() { return kCases; }
