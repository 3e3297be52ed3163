#pragma once
// What the race checker (ThreadSanitizer) must be told because the code does not show it. Outside a
// ThreadSanitizer build each call does nothing.
#include <mutex>

namespace platform {

// The lock's memory is given back. std::recursive_mutex never destroys its system mutex, so the
// checker would take a lock made later at the same address (a world built where another was) for
// this one, and mix the lock orders of the two into false deadlock reports.
void ForgetLock(std::recursive_mutex& lock);

}  // namespace platform
