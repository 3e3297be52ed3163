/*
 * Moves a thread to the SCHED_RR policy at that policy's top priority and returns false if either
 * system call fails.
 */
#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace platform {

bool RaiseToTimeCriticalPriority(std::thread& thread) {
  sched_param parameters{};
  parameters.sched_priority = sched_get_priority_max(SCHED_RR);
  if (parameters.sched_priority < 0) return false;
  return pthread_setschedparam(thread.native_handle(), SCHED_RR, &parameters) == 0;
}

}  // namespace platform
