/*
 * Detects a ThreadSanitizer build by the compiler's macro or its feature test, and only there
 * reports the lock's native mutex as destroyed.
 */
#include "platform/race_checker.h"

#if defined(__SANITIZE_THREAD__)
#define VT_RACE_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VT_RACE_CHECKER 1
#endif
#endif

#ifdef VT_RACE_CHECKER
#include <sanitizer/tsan_interface.h>
#endif

namespace platform {

void ForgetLock([[maybe_unused]] std::recursive_mutex& lock) {
#ifdef VT_RACE_CHECKER
  __tsan_mutex_destroy(lock.native_handle(), 0);
#endif
}

}  // namespace platform
