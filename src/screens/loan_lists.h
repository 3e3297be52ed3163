#pragma once
// The finance panel's list of a region's loans.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// The open loans the region took (principal at least 1.0), largest first by the sort selector: 1 the
// rate, 2 the principal, 3 the start day, else the instalment. Rows of the list's row template, or,
// with text rows, "%2.1f %% %s": the rate in percent (a rate of 0 or less counts from the world's
// prime rate) and the principal as money, then the start date, or "/" and the arrears when some are
// owed. Rows hold the loan's id. Counts each loan in `counter`; returns the number listed.
int32_t FillLoanList(CGameInterface& ui, Coblistbox& list, int region, int32_t sort, bool textRows, int32_t* counter);
