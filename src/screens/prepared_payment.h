#pragma once
// The payments the loan editor prepares: the recurring payments offered in the world market's draft
// offer, the one being edited named by the open parameter of the editor's screen.
#include <cstdint>

class CGameInterface;
struct LoanRecord;

// Entry `entry` of the world market draft's offered payments; null when the draft or the entry is
// missing.
LoanRecord* PreparedPayment(const CGameInterface& ui, int32_t entry);
