#include "screens/command_selection_bodies.h"

#include <algorithm>

#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/selection_change.h"
#include "world/command_codes.h"

namespace {

namespace code = command_code;
using namespace changed_value;

// The smallest product share a slide bar may set.
constexpr float kLeastProductShare = 0.01f;
// A control choice steps the control byte by this much.
constexpr int32_t kControlStep = 25;

// The bound product (or level) takes the slide bar's scaled value.
template <uint32_t Code>
void BoundTakesScaled(ActionContext& c) {
  PostLocalCommand(c.world, Code, {.a1 = c.boundNumber, .a2 = FloatArgument(ScaledValue(c))});
}

void ProductShare(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetProductWord0,
                   {.a1 = c.boundNumber, .a2 = FloatArgument(std::max(ScaledValue(c), kLeastProductShare))});
}

void ResearchLevel(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetResearchLevel, {.a1 = c.object.udef, .a2 = FloatArgument(ScaledValue(c))});
}

void ControlByte(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetControlByte, {.a1 = c.object.udef, .a2 = Value(c) * kControlStep});
}
void StrikeSetting(ActionContext& c) { PostLocalCommand(c.world, code::kSetStrikeSetting, {.a1 = Value(c)}); }

// A byte of the focus region's policy row takes the value.
template <uint32_t Code>
void FocusRowByte(ActionContext& c) {
  PostLocalCommand(c.world, Code, {.a1 = Value(c), .a2 = static_cast<int32_t>(c.ui.focusRegion)});
}

constexpr BodyEntry kCommandSelectionBodies[] = {
    {313, BoundTakesScaled<code::kSetProductWord2>},
    {365, BoundTakesScaled<code::kSetProductWord3>},
    {378, BoundTakesScaled<code::kSetProductWord7>},
    {379, BoundTakesScaled<code::kSetProductWord8>},
    {390, BoundTakesScaled<code::kSetProductWord9>},
    {393, BoundTakesScaled<code::kSetProductWord1>},
    {392, ProductShare},
    {458, ResearchLevel},
    {167, ControlByte},
    {2393, StrikeSetting},
    {2321, FocusRowByte<code::kSetRelationCostByte>},
    {2325, FocusRowByte<code::kSetPolicyRowByte16>},
    {2326, FocusRowByte<code::kSetPolicyRowByte17>},
};

}  // namespace

std::span<const BodyEntry> CommandSelectionBodies() { return kCommandSelectionBodies; }
