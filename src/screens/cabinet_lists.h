#pragma once
// The cabinet popup's list of the open department's posts.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Nothing outside departments 1..8. Else the posts defined on the department's cabinet page (a
// priority row with both its post mask and weight set), those the player's region has filled (its
// setting row's orders word of the page) first, each pass in post order, as rows of "CAB3_LB1"
// valued by the post number. No post: the empty-list row; else the first row is chosen when none
// is. Returns the number of rows.
int32_t FillCabinetList(CGameInterface& ui, Coblistbox& list);
