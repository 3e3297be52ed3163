#pragma once
// Layouts of panels that grow with their lists.
#include <cstdint>

class CHap;
class Cobjects;
class Coblistbox;

// Stacks the screen's lists "LB1", "LB2" and "LB3" under its heading "LB0" (its height when shown):
// each shown list ("LB1" even when hidden) is placed at the running height and takes the height of
// its stacked rows; a shown "BOX3" keeps its height and goes under them; the root ends under the
// lists (the box does not lengthen it).
void LayoutStackedPanel(CHap& screen);

// Sizes a popup frame to its list: the list's bottom becomes its top plus its stacked rows' height
// while it has rows and fewer than `maxRows`, else its top plus `height`; the list is laid out again,
// and the frame reaches the list's right and bottom.
void PlaceObjectBeside(Cobjects& frame, Coblistbox& list, int32_t maxRows, int32_t height);

// On a popup-menu screen ("bpopupmenu"): the list takes the height of its stacked rows, at most
// `maxHeight`, and the screen's root closes round it. The rows keep their own width (a width taken
// from the root would widen the root by the list's left margin at every refresh). Another screen's
// list is left as it is.
void FitPopupMenuList(CHap& screen, Coblistbox& list, int32_t maxHeight);
