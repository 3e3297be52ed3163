#pragma once
// How many processors this process may run on (its affinity, which "taskset" narrows); at least 1.
namespace platform {

int ProcessorsAvailable();

}  // namespace platform
