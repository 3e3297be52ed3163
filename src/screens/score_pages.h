#pragma once
// The score popup's pages: each page's row screen (its list's rows and the player's own row) and
// its header screen. The popup has four pages.
#include <array>

inline constexpr int kScorePages = 4;
inline constexpr std::array<const char*, kScorePages> kScorePageRowScreen = {"POP_SCO_LB1", "POP_SCO_LB2",
                                                                             "POP_SCO_LB3", "POP_SCO_LB4"};
inline constexpr std::array<const char*, kScorePages> kScorePageHeaderScreen = {"POP_SCO_H1", "POP_SCO_H2",
                                                                                "POP_SCO_H3", "POP_SCO_H4"};
