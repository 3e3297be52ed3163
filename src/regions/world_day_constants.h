#pragma once
// Constants the world's daily passes share.

// A per-year rate applied for one day: 1 / 365.
inline constexpr float kWorldDayFraction = 0.002739726f;
// The traded products 0..10; product 7 (electricity) stays out of the market while the session's
// "noelecsale:" is set.
inline constexpr int kTradedProductCount = 11;
inline constexpr int kElectricityProduct = 7;
