// The content refresh of the loans page ("TRE2_3": its list of 20 loans refilled, the buttons that
// show while they can act, the borrowing limit and a year's rate) and of the mail popup ("EMAIL":
// its list of 30 messages refilled and the picked message's text) of the content, over the sample
// world, in microseconds per refresh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "regions/event_table.h"
#include "regions/news_text.h"
#include "screens/game_interface.h"
#include "shell_support/sample_content_screens.h"
#include "support/scoped_current_folder.h"
#include "world/game_data_records.h"
#include "world/loans.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kLoans = 20;
constexpr int kMessages = 30;
constexpr uint32_t kMailEvent = 1499;

void AddLoans(CWorld& world) {
  for (int k = 0; k < kLoans; ++k) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = 1;
    loan->rec.id = 0x900 + static_cast<uint32_t>(k);
    loan->rec.amount = 1e6f * static_cast<float>(k + 1);
    loan->rec.rate = 0.04f;
    loan->rec.dueDay = world.gameState.currentDay + 365;
    world.AddLoan(std::move(loan));
  }
}

// Messages between the player's region and region 2, as a day's mail brings them.
void AddMail(CWorld& world) {
  auto event = std::make_unique<EventDefinition>();
  event->id = kMailEvent;
  event->deliveryFlags = event_delivery::kSecondKind;
  event->parameterKinds[0] = news_parameter::kRegion;
  event->parameterKinds[1] = news_parameter::kRegion;
  world.eventDefinitions[kMailEvent] = std::move(event);
  for (int k = 0; k < kMessages; ++k) {
    auto item = std::make_unique<CNewsList>(2);
    item->rec.eventId = kMailEvent;
    item->rec.flags &= ~news_flags::kFresh;
    item->rec.parameters[0] = 1;
    item->rec.parameters[1] = 2;
    item->rec.importance = static_cast<uint8_t>(k * 3);
    item->composedText = "Message " + std::to_string(k) + ": terms for the border crossings of the north";
    world.news.LinkAtHead(1, std::move(item));
  }
}

const Coblistbox* FirstList(const Cobjects& object) {
  if (const auto* list = dynamic_cast<const Coblistbox*>(&object)) return list;
  for (const Cobjects* child = object.FirstChild(); child != nullptr; child = child->NextSibling())
    if (const Coblistbox* found = FirstList(*child)) return found;
  return nullptr;
}

void BM_LoansMailRefresh(benchmark::State& state, const char* screenName) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  SampleContentScreens rig;
  if (!rig.ok) {
    state.SkipWithError("no sample scenario");
    return;
  }
  CWorld& world = rig.world;
  ScreenList& screens = rig.screens;
  CGuiManager& gui = rig.gui;
  AddLoans(world);
  AddMail(world);
  Options().showLevels = {0, 0, 0, 0};
  CHap* screen = OpenHap(screens, screenName, BindingValue::Number(0), nullptr, BindingValue::Number(0), 0);
  if (screen == nullptr) {
    state.SkipWithError("no such screen in the content");
    return;
  }
  for (auto _ : state) {
    screen->RefreshContent();
    gui.refreshAll = false;
  }
  const Coblistbox* list = FirstList(*screen->root);
  state.counters["rows"] = list != nullptr ? list->RowCount() : 0;
}
BENCHMARK_CAPTURE(BM_LoansMailRefresh, loans_page, "TRE2_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoansMailRefresh, mail_popup, "EMAIL")->Unit(benchmark::kMicrosecond);

}  // namespace
