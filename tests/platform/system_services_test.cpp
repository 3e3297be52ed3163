/*
 * Makes a series of system service calls and compares the text recorded for each, arguments
 * included, with the expected list. The record is shared state behind free functions.
 */
#include "platform/system_services.h"

#include <gtest/gtest.h>

using namespace platform;

namespace system_services_test {

TEST(SystemServicesTest, CallsAreRecordedInOrder) {
  // Calls recorded earlier in the same process would come first in the list and fail the exact
  // comparison.
  ClearSystemServiceCalls();
  InitializeComponentModel();
  BeginTimerPeriod(5);
  DisableAccessibilityHotKeys();
  EXPECT_TRUE(RegisterSessionNotifications());
  UnregisterSessionNotifications();
  EndTimerPeriod(5);
  UninitializeComponentModel();
  const std::vector<std::string> expected = {
      "InitializeComponentModel()",   "BeginTimerPeriod(5)",
      "DisableAccessibilityHotKeys()", "RegisterSessionNotifications()",
      "UnregisterSessionNotifications()", "EndTimerPeriod(5)",
      "UninitializeComponentModel()",
  };
  EXPECT_EQ(SystemServiceCalls(), expected);
  ClearSystemServiceCalls();
  EXPECT_TRUE(SystemServiceCalls().empty());
}

TEST(SystemServicesTest, TheKernelVersionCountsAsANewSystem) {
  // Kernels from 5.1 on give more than 50, so session notifications are registered.
  EXPECT_GT(OperatingSystemVersion(), 50);
}

}  // namespace system_services_test
