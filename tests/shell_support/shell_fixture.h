#pragma once
// Puts the shell's global objects (application settings, platform object, GUI manager, network
// object, options, main pump) back to their start state around each test.
#include <gtest/gtest.h>

#include "shell_support/recording_shell_services.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  RecordingShellServices services;
};
