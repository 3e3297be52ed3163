#pragma once
// Whether this test program was built with a sanitizer. Such a tree runs the game many times slower:
// tests whose check is the outcome of months of play leave it to the release tree, which runs the
// same code; the sanitizers see that code in the shorter games of the same tests.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerTree = true;
#else
inline constexpr bool kSanitizerTree = false;
#endif

#define VT_SKIP_MONTHS_OF_PLAY_IN_SANITIZER_TREE()                                           \
  do {                                                                                        \
    if (kSanitizerTree) GTEST_SKIP() << "months of play: the release tree checks the outcome"; \
  } while (false)
