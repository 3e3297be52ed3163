#pragma once
// What a unit type makes: a producer (type flag 0x1 of its second word) yields the products 0..10 by
// the first eleven entries of its production row ("RAWPROD").
struct UnitType;

// A producer with a positive yield of some product.
bool MakesSomething(const UnitType& type);

// The product of the largest positive yield (the first of equals), or -1 when it makes nothing.
int MainProduct(const UnitType& type);
