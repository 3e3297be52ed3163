#pragma once
// How a region's AI picks a unit type: 30 attribute weights mixed by quality from the AI's weighting
// tables, adjusted for the region's situation, then the best-scoring type the region may buy (or may
// design next). Reads the world and the tables; changes nothing.
#include <cstdint>

class CRegion;
class CWorld;
struct UnitType;

// The class argument that asks for a branch choice: types of any class whose category the query's
// mask holds, weighted by the branch tables of the query's role.
inline constexpr int kBranchChoice = 8;

// Which types a choice walks.
enum class UnitChoiceMode : uint8_t {
  kAvailable,              // types the region may buy now
  kAvailableOrInResearch,  // those and the designs the region researches
  kNewDesign,              // designs the region neither has nor researches
};

struct UnitChoiceQuery {
  int classOrBranch = 0;  // a unit class (0..21) or kBranchChoice
  float quality = 0.0f;   // 0 weighs by table A alone, 1 by table B alone
  bool firstFlag = false;
  bool secondFlag = false;
  bool thirdFlag = false;
  // Branch choice only: the row of the branch tables (0..3), the categories a type may be of (bit c
  // for category c), and the largest size value it may have.
  int role = 0;
  uint32_t categoryMask = 0;
  float sizeLimit = 0.0f;
  UnitChoiceMode mode = UnitChoiceMode::kAvailable;
  // A type must beat the score the caller passes in `bestScore` (another choice's best).
  bool mustBeatBest = false;
};

// The size value of a type that the purchase rules weigh: its price figure in millions.
float UnitTypeSizeValue(const UnitType& type);

// The number of the best-scoring type (0 = none); its score goes to `bestScore` when given. With
// mustBeatBest, `bestScore` must be given and holds the score to beat.
int ChooseUnitType(CWorld& world, CRegion& region, const UnitChoiceQuery& query, float* bestScore = nullptr);
