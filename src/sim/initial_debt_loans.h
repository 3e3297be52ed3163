#pragma once
// The national debt a new game starts with, turned on its first day into twelve monthly loans owed
// to the world's bank (the region of slot 0), so that it is repaid over the first year.
class CWorld;

// For each region of slots 0..N led by a player or the computer (status 2 or 3): its loan counter
// becomes 1; with a debt ratio above 0, twelve open loans from the bank follow, each of one twelfth of
// debt ratio x GDP, numbered from 1, dated today, due on the 15th of twelve successive months (the
// first this month when today is the 10th or earlier, else next month), at the world economy's prime
// rate, counted in the region's loan principal. Each loan's id is the bank's number in the top byte,
// 0x800000 and the bank's command counter after its increment (an id a loan already carries is passed
// over). Runs on the first day of a new game, like the rest of it, on every machine alike.
void CreateInitialDebtLoans(CWorld& world);
