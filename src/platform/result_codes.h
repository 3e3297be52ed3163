#pragma once
#include <cstdint>

// Result codes of platform, file and session operations: 0 for success, a negative code for failure.
using ResultCode = int32_t;
inline constexpr ResultCode kResultOk = 0;
inline constexpr ResultCode kResultFail = static_cast<ResultCode>(0x80004005u);
inline constexpr ResultCode kResultBadArgument = static_cast<ResultCode>(0x80070057u);
