// Political effects: how a region's deeds move its ratings and approval, what the other regions think
// of it (opinion, regard, tension toward it) and where it stands between the two bloc leaders
// ("sphere", "civiliansphere"). A region neutral to the blocs never moves its spheres. Every value
// here is confirmed state, changed on the simulation thread alike on every machine.
#include <algorithm>
#include <cmath>

#include "regions/relation_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"

using namespace relation_rules;

namespace {

constexpr int kIncidentOfFirstKind = 2;
constexpr int kIncidentOfSecondKind = 3;
constexpr float kSeverityFactors[] = {1.0f, 0.02f, 0.2f, 0.0f, 0.0f, -2.0f, -10.0f, -25.0f};
constexpr uint32_t kAnswerIncidentsByWar = 0x80000000u;

float Clamp(float value, float low, float high) { return std::clamp(Finite(value), low, high); }

// How strongly a region j takes part in an effect weighted by the spheres: regions on the same side
// as the actor (weight > 0) or on the other side (weight < 0), nearer or farther in sphere.
float SphereWeight(float actorSphere, float otherSphere, float weight) {
  const float distance = std::fabs(actorSphere - otherSphere);
  const bool sameSide = (actorSphere <= 0 && otherSphere <= 0) || (actorSphere > 0 && otherSphere > 0);
  const float h = std::fabs(((sameSide ? 1.0f : -1.0f) + weight) * 0.5f);
  const float e = Clamp(weight > 0 ? 1.0f - distance : distance, 0.0f, 1.0f);
  return h * e;
}

}  // namespace

void CRegion::AddTension(const CWorld& world, int other, float delta) {
  if (!IsRegionIndex(other) || !std::isfinite(delta)) return;
  float& value = tension[other];
  if (delta < 0.5f && value > 1.5f) value = 1.5f;
  value = std::max(Finite(value + delta), 0.0f);
  AddOpinion(world, other, -0.25f * delta);
}

void CRegion::AddOpinion(const CWorld& world, int other, float delta) {
  if (!IsRegionIndex(other) || !std::isfinite(delta)) return;
  opinion[other] += delta;
  regard[other] += 0.6f * delta;
  ShiftSphere(world, other, delta, 0.6f * delta);
}

void CRegion::ShiftSphere(const CWorld& world, int other, float military, float civilian) {
  const float sign = BlocSign(world, other);
  if (IsNeutralToBlocs() || sign == 0.0f) return;
  civilianSphere += Finite(civilian) / 3.0f * sign;
  sphere += Finite(military) / 3.0f * sign;
}

void CRegion::ApplyPoliticalEffects(CWorld& world, float scale, float worldStanding, float othersOpinion,
                                    float civApprovalEffect, float milApprovalEffect, float tensionRelief,
                                    float sphereWeight) {
  const float s = Clamp(scale, -1.0f, 1.0f);
  const float k1 = 0.6f + 0.2f * OptionA(world);
  const float k2 = (OptionB(world) + 1.0f) * 0.5f;
  const uint32_t options = world.sessionSettings.optionFlags;
  const float a4 = Finite(civApprovalEffect);
  const float a7 = Finite(sphereWeight);
  const int last = world.HighestSlot();
  // Each other active region with the share it takes of an effect weighted by the spheres.
  const auto forEachOther = [&](auto&& visit) {
    for (int number = 1; number <= last; ++number) {
      CRegion* j = ActiveRegion(world, number);
      if (j == nullptr || number == regionNumber) continue;
      visit(*j, a7 != 0 ? SphereWeight(sphere, j->sphere, a7) : 1.0f);
    }
  };

  if (worldStanding != 0 && std::isfinite(worldStanding)) {
    const float a2 = (options & session_options::kWmInvolve) != 0 ? worldStanding : worldStanding * 0.5f;
    const float t = Clamp(a2, 0.0f, 1.0f) * s * k2 * k1;
    worldIntegrity = Clamp((1.0f + t) * worldIntegrity + 0.1f * t, 0.0f, 1.0f);
    domSubsidyRating = Clamp((1.0f + t / 3.0f) * domSubsidyRating + 0.05f * t, 0.0f, 1.0f);
    creditRating = std::max(0.0f, Finite((1.0f + 0.05f * t) * creditRating));
    politicalEffectAccumulator += 50.0f * t;
    internationalEffectAccumulator += 100.0f * t;
  }
  if (othersOpinion != 0 && std::isfinite(othersOpinion)) {
    const float u = Clamp(othersOpinion, 0.0f, 1.0f) * s * k2 * k1;
    internationalStanding = Clamp((1.0f + u) * internationalStanding + 0.1f * u, 0.0f, 1.0f);
    const int self = regionNumber;
    forEachOther([&](CRegion& j, float share) {
      const float g = share * u;
      j.opinion[self] += g;
      j.regard[self] += 0.25f * s * a4 + 0.5f * g;
      j.tension[self] = std::max(0.0f, j.tension[self] - 0.02f * g);
      const float sign = BlocSign(world, j.regionNumber);
      if (!IsNeutralToBlocs() && sign != 0.0f) {
        civilianSphere += (0.125f * s * a4 + 0.25f * g) / 3.0f * sign;
        sphere += 0.5f * g / 3.0f * sign;
      }
    });
    internationalEffectAccumulator += 100.0f * u;
    politicalEffectAccumulator += 40.0f * u;
  }
  if (tensionRelief != 0 && std::isfinite(tensionRelief)) {
    const float m = Clamp(tensionRelief, 0.0f, 1.0f) * s;
    const int self = regionNumber;
    forEachOther([&](CRegion& j, float share) { j.tension[self] = std::max(0.0f, j.tension[self] - m * k1 * share); });
  }
  if (a4 != 0) {
    float c = Clamp(a4, 0.0f, 1.0f) * s * k2;
    if ((options & session_options::kLimitDarEffect) != 0) c *= 0.3f;
    civApproval = Clamp((1.0f + c) * civApproval, 0.01f, 1.0f);
    civilianApprovalAccumulator += c;
    politicalEffectAccumulator += 50.0f * c;
  }
  if (milApprovalEffect != 0 && std::isfinite(milApprovalEffect)) {
    float c = Clamp(milApprovalEffect, 0.0f, 1.0f) * s * k2;
    if ((options & session_options::kLimitMarEffect) != 0) c *= 0.3f;
    milApproval = Clamp((1.0f + c) * milApproval, 0.01f, 1.0f);
    militaryApprovalAccumulator += c;
    politicalEffectAccumulator += 20.0f * c;
  }
}

int CRegion::OnMilitaryIncident(CWorld& world, int causer, int kind, int severity) {
  if (status == region_status::kPlaceholder || !IsRegionIndex(causer) || causer == regionNumber) return 0;
  RegionSet* incidents = nullptr;
  float f = 1.0f;
  if (kind == kIncidentOfFirstKind) {
    incidents = &incidentSetA;
    f = severity >= 0 && severity < 8 ? kSeverityFactors[severity] : 0.0f;
  } else if (kind == kIncidentOfSecondKind) {
    incidents = &incidentSetB;
  } else {
    return 0;
  }
  const bool isNew = !incidents->Has(causer);
  incidents->Add(causer);
  CRegion* causerRegion = world.PlayerRegion(causer);
  if (causerRegion != nullptr && isNew && !causerRegion->confirmed.warSet.Has(regionNumber)) {
    ApplyPoliticalEffects(world, 0.05f * f, 1, 1, 0, 0, 1, 0);
    AddTension(world, causer, 0.4f * f);
    causerRegion->ApplyPoliticalEffects(world, -0.1f * f, 1, 1, 0, 0, 0.1f, -0.5f);
  }
  const bool answersByWar = (confirmed.policyRows[causer].mask & kAnswerIncidentsByWar) != 0;
  if (!HasRelation(true, causer, relation_mask::kNeither) || !answersByWar) return 0;
  // The answer is the same on every machine (its callers raise news when there is none); only the
  // machine that runs the region posts the declaration, which then reaches every peer as a command.
  if (!ActsForRegion(world, regionNumber, *this)) return 1;
  const bool atWar = WithSelectedCopy(*this, false, [&](RegionState& state) { return state.warSet.Has(causer); });
  if (!atWar) {
    auto declaration = CGameCommand::Init(world, command_code::kDeclareWar, regionNumber);
    declaration->rec.arg1 = causer;
    CGameCommand::Post(world, std::move(declaration), true);
  }
  return 1;
}

float CRegion::GetRelationTension(const CWorld& world, int other) const {
  const CRegion* otherRegion = IsRegionIndex(other) ? world.playerSlots[static_cast<size_t>(other)] : nullptr;
  if (otherRegion == nullptr) return 0.0f;
  float value = (3.0f * std::min(-opinion[other], 1.0f) + std::min(-regard[other], 1.0f) +
                 4.0f * std::min(tension[other], 1.0f) + std::fabs(sphere - otherRegion->sphere)) *
                0.1f;
  if (govType != otherRegion->govType) value = (value + 0.03f) * 1.05f;
  return std::max(Finite(value), 0.0f);
}
