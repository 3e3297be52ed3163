// The lobby's lists of saved games and scenarios, the credits text and the portrait picture.
#include "screens/lobby_display_cases.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "data/table_file.h"
#include "gfx/image_loader.h"
#include "gfx/leader_portraits.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/offer_list_fillers.h"
#include "platform/app_settings.h"
#include "platform/files.h"
#include "screens/game_interface.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// Game folders are written as the game names them ("Multiplayer\\", "CUSTOM\\"); on this machine
// each name matches whatever case the folder has.
// The base is a game path too ("...\\Savegame\\"): the two are resolved as one.
std::filesystem::path GameFolder(const std::string& base, const char* name) {
  return platform::ResolvePath(base + name);
}

// The saved games of the save folder, those of its "Multiplayer\\" folder in a multiplayer session.
void SavedGames(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CWorld& world = call.context.world;
  list->SaveSelection();
  list->Clear(true);
  const std::filesystem::path saves =
      GameFolder(world.Port().SaveFolder(), world.Net().multiplayer ? "Multiplayer\\" : "");
  ListOfferFiles(*list, saves, "*.SAV", {.withoutExtension = true});
  list->RestoreSelection(false);
}

// The folders of the scenario kinds 1 to 4: the campaign's and the multiplayer games'.
constexpr std::array<const char*, 5> kScenarioKindFolders{nullptr, "CAMPAIGN\\", "CAMPAIGN\\", "MULTIPLAYER\\",
                                                          "MULTIPLAYER\\"};
// The groups of the scenario list of kind 0: the scenarios and the player's own (group 1 is
// skipped), each a header row and, while open, its files.
constexpr std::array<std::pair<int32_t, const char*>, 2> kScenarioGroups{{{0, "SCENARIO\\"}, {2, "CUSTOM\\"}}};

// A folder without scenarios says so on a row nobody can pick, where its scenarios would be.
void ListScenarios(Coblistbox& list, const char* folder, bool unselectable) {
  if (ListOfferFiles(list, GameFolder({}, folder), "*.SCENARIO",
                     {.withoutExtension = true, .unselectable = unselectable}) > 0)
    return;
  Cobstring* row = list.AddTextRowCopy(kNoScenarioText, BindingValue::Number(0), 0, 0, false, false);
  if (row == nullptr) return;
  row->SetFlags(object_flags::kClickable | object_flags::kActionOnClick, false);
  list.Relayout();
}

void Scenarios(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  const NetworkRole& net = call.context.world.Net();
  list->SaveSelection();
  list->Clear(true);
  const int32_t kind = ui.scenarioKind;
  if (kind != 0) {
    if (kind > 0 && static_cast<size_t>(kind) < kScenarioKindFolders.size())
      ListScenarios(*list, kScenarioKindFolders[static_cast<size_t>(kind)], net.multiplayer && !net.isHost);
  } else {
    if (list->OpenGroup() == 0) list->SetExtraByte(1);
    ui.scenarioGroup = std::max(list->OpenGroup() - 1, 0);
    for (const auto& [group, folder] : kScenarioGroups) {
      if (Cobjects* header =
              list->AddHapRow(0, 0, list->headerScreen, BindingValue::Number(group), false, false, false))
        header->sysUse = static_cast<int16_t>(group + 1);
      if (list->GroupOpen() && list->OpenGroup() == group + 1) ListScenarios(*list, folder, false);
    }
  }
  list->RestoreSelection(false);
}

// The credits, read once from the language's folder ("Credits.txt"); a missing or unreadable file
// gives no text.
const std::string& CreditsText() {
  static const std::string text = [] {
    const auto bytes = platform::ReadFileBytes(platform::ResolvePath(LocalizedFolder("") + "Credits.txt"), 1u << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }();
  return text;
}

void Credits(DisplayCall& call) {
  if (call.views.words != nullptr) call.views.words->SetText(CreditsText().c_str(), 0, false);
}

// The portrait picture (picture 20,000): made once on the program's texture list, which frees it at
// shutdown, and renewed on each later refresh so that it reloads its file.
void Portrait(DisplayCall& call) {
  static Texture* portrait = nullptr;
  if (portrait == nullptr) {
    const TextureFormat format =
        App().Flag(settings_bits::kVTBitshires) ? TextureFormat::kA8R8G8B8 : TextureFormat::kUnknown;
    portrait = new Texture(Textures(), PortraitFileName(kDefaultPortraitNumber).c_str(), format, 0, 0, 1.0f, 0, false,
                           kImageFilterNone, false, false);
  } else {
    Texture::Invalidate(portrait);
  }
  if (call.views.picture != nullptr) call.views.picture->textureOverrides[0] = &portrait;
}

// The names the lobby's nation rows and its chosen nation show.
void BoundRegionName(DisplayCall& call) {
  if (call.sources.region != nullptr) call.HandText(call.sources.region->GetName(call.context.world));
}
// Region 0 holds the unclaimed hexes: nobody leads it, so before a pick the name stays empty.
void FocusRegionName(DisplayCall& call) {
  const int focus = static_cast<int>(call.context.ui.focusRegion);
  const CRegion* region = focus != 0 ? call.context.world.PlayerRegion(focus) : nullptr;
  call.HandText(region != nullptr ? region->GetName(call.context.world) : std::string());
}

constexpr CaseEntry kLobbyCases[] = {
    {102, BoundRegionName},
    {1523, SavedGames},
    {1534, Scenarios},
    {1571, Portrait},
    {1598, Credits},
    {2413, FocusRegionName},
};

}  // namespace

std::span<const CaseEntry> LobbyDisplayCases() { return kLobbyCases; }
