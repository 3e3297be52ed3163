// The game-file popup "GAMEFILE": the saved games, the name to save under, and save, quick save
// and load from inside a game.
#include "screen_families/department_parts.h"
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr int32_t kSave = 588, kLoad = 589;
// 588's "obUdef": 0 saves under the name chosen, 1 under a name of the scenario and the hour.
constexpr int32_t kSaveChosen = 0, kSaveNamedByHour = 1;

}  // namespace

void GameFilePopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "GAMEFILE", Centred(420, 392), style::kWindow);
  Cobjects& root = PopupWindow(s, bitmap::kBallot, "Saved games", nullptr);
  s.Text(root, "NameCaption", At(16, 64, 388, 16), style::kSmallText, "Name");
  Cobedit& name = s.Edit(root, "Name", At(16, 84, 388, 28), 99, action::kSaveGameAs);
  name.data = display::kSaveName;
  s.List(root, "Games", At(16, 124, 388, 196), display::kSavedGames, action::kSavedGamePick);
  constexpr int32_t kWidth = 120, kGap = 14, kRow = 340;
  s.Button(root, "Save", At(16, kRow, kWidth, kButtonHeight), "Save", kSave, kSaveChosen, "Save under the name chosen")
      .flags = built_flags::kClickOnlyButton;
  s.Button(root, "QuickSave", At(16 + kWidth + kGap, kRow, kWidth, kButtonHeight), "Quick save", kSave,
           kSaveNamedByHour, "Save under the scenario's name and the hour");
  s.Button(root, "Load", At(16 + 2 * (kWidth + kGap), kRow, kWidth, kButtonHeight), "Load", kLoad, 0,
           "Load the game chosen");
}
