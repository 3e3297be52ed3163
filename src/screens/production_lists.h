#pragma once
// The production department's list of the eleven products.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Counts the placed producing units per product into the controller's productionCounts (a unit
// counts for every product its type's output row names), filtered by owner and second owner as the
// land list filters (the scope selector widens them), and lists the eleven products 0..10 in order
// as rows of "PRO1_LB1". Every placed unit that passed the filters counts in `totalCount`, those not
// in the reserve in `activeCount`. Returns the number of rows.
int32_t FillProductionList(CGameInterface& ui, Coblistbox& list, int32_t ownerFilter, int32_t secondFilter,
                           int32_t* totalCount, int32_t* activeCount);
