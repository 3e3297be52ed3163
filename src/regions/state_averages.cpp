// The state department's two 50-day averages: how far the world and the treaties trust the region,
// and, for the first, whether it lives at peace and has allies. The step runs while the treasury
// department acts (its minister keeps these books).
#include "regions/cabinet_steps.h"

void CRegion::UpdateStateAverages() {
  if (!DepartmentActs(confirmed.settingRows[department::kTreasury])) return;
  const float integrity = internationalStanding + worldIntegrity + treatyIntegrity;
  const float peace = (confirmed.warSet.Any() ? 0.0f : 1.0f) + (confirmed.alliedSet.Any() ? 1.0f : 0.0f);
  float& first = departmentAverages[0][department_average::kState];
  float& second = departmentAverages[1][department_average::kState];
  second = ClampedAverage(second, 47.0f, integrity);
  first = ClampedAverage(first, 45.0f, peace + integrity);
}
