// News items received from peers (the payload of system command 106): rebuilt and checked, then
// delivered as the window thread delivers them into a world with the content's event definitions:
// the definition's text, the text composed from the parameters, the offer answered on its own. An
// item that is accepted must travel on as it came: its payload rebuilds to the same payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/section_registry.h"
#include "data/table_file.h"
#include "fuzz_content_folder.h"
#include "fuzz_world.h"
#include "platform/message_pump.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/news_list.h"

namespace {

CWorld& NewsWorld() {
  static CWorld world;
  return world;
}

// The two regions of the peers' world and the content's event definitions.
void BuildWorld(CWorld& world) {
  BuildTwoRegionWorld(world);
  static SimulationTables tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {.world = &world, .tables = &tables});
  RequireContent(LoadTableFile("Events", false, nullptr, nullptr, 0, &sections) == kResultOk, "event definitions");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  RunInContentFolder(argc, argv);
  BuildWorld(NewsWorld());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CWorld& world = NewsWorld();
  std::string why;
  std::unique_ptr<CNewsList> item = CNewsList::FromPayload(std::span<const uint8_t>(data, size), &why);
  if (item == nullptr) return 0;
  const std::vector<uint8_t> payload = item->ToPayload();
  const std::unique_ptr<CNewsList> again = CNewsList::FromPayload(payload, &why);
  if (again == nullptr || again->ToPayload() != payload) std::abort();

  const int region = item->rec.targetRegion;
  if (region >= 1 && region <= world.HighestSlot() && world.PlayerRegion(region) != nullptr)
    CNewsList::Deliver(world, std::move(item), region);
  world.news.Clear();
  platform::MainPump().Reset();  // the refresh requests a delivery posts to the window
  return 0;
}
