#pragma once
// The actions of the player's guides: the tip of the day's "Show me", the tutorial's start and its
// steps.
#include <span>

#include "screens/action_body_entry.h"

struct ActionContext;

std::span<const BodyEntry> GuideActions();
// 1606 (and the double click on the tutorial list, 1605): the tutorial of the binding slot's value
// starts; with an empty slot, or none but the shared slot 0 (a hot key), the chapter of the object's
// own value (obUdef); 0 starts none.
void StartSlotTutorial(ActionContext& c);
