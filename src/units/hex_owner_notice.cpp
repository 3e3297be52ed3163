#include "units/hex_owner_notice.h"

#include <optional>

#include "units/capture_context.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint32_t kUnitsAsked = 24;

}  // namespace

void NotifyHexOwnerAi(CWorld& world, const CUnitList& unit, const CRegion* controller, bool post) {
  if (!post || controller == nullptr) return;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  const int region = controller->regionNumber;
  const uint32_t id = unit.rec.id;
  switch (unit.rec.category) {
    case 1:
      PushCaptureNotice(world, region, 11, *cell, 2000, kUnitsAsked, false, id);
      break;
    case 2:
      PushCaptureNotice(world, region, 7, *cell, 1000, kUnitsAsked, NoticeOption(world) >= 2, id);
      break;
    case 3:
      break;
    default:
      PushCaptureNotice(world, region, 2, *cell, 1500, kUnitsAsked, false, id);
      PushCaptureNotice(world, region, 4, *cell, 1500, kUnitsAsked, false, id);
      break;
  }
}
