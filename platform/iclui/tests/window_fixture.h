// What every window test needs: the offscreen platform, the application, the test resources
// as the program's own, and bounded waits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/tests/window_resources.h"
#include "platform/pm/automation.h"
#include "platform/pm/resourceregistry.h"

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ICurrentApplication::current();
  }
  void SetUp() override {
    pm::automation::clearAnswers();
    pm::automation::clearShownModals();
  }
  void TearDown() override {
    EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "an answer was queued for nothing";
    pm::automation::clearAnswers();
    pump();
  }
  // Runs the window system for a while, so that posted messages arrive.
  static void pump(int milliseconds = 20) { pm::automation::processEvents(milliseconds); }
  static bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    return pm::automation::waitUntil(condition, milliseconds);
  }

  ScopedResourceSet resources_{0, &windowTestResources()};
};
