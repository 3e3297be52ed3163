#pragma once
// The day's count of every region's units by branch, which the day's commit publishes: the units in
// service on the map (carried ones with them), the finished units waiting in the reserve, and the
// live units on the map with the structures apart (the counts that units coming, going and changing
// hands move during the day, so the day and those moves agree). A unit under construction or under
// repair, and a unit held back for an order not yet confirmed, is in none of them. Simulation thread, under the
// simulation lock.
class CWorld;

void CountUnitsInServiceForDay(CWorld& world);
