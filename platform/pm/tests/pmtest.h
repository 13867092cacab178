// The fixture of the window-system tests: the window system started once, offscreen, with the
// tests' resources, and the automation failing a test through GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/tests/testresources.h"
#include "platform/pm/resourceregistry.h"

class PmTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hab = WinInitialize(0);
    // The initializer of a local static runs once, although this function runs again for each
    // suite built on the fixture, so all those suites share one message queue.
    static HMQ hmq = WinCreateMsgQueue(hab, 0);
    (void)hmq;
    registerResourceSet(testModule, &testResources());
  }

  void SetUp() override {
    failures.clear();
    pm::automation::enable(true);
    pm::automation::clearAnswers();
    pm::automation::clearShownModals();
    pm::automation::clearNotices();
    // The handler keeps a pointer to this fixture, and GoogleTest makes a new fixture for each
    // test. TearDown therefore takes the handler out before the object goes.
    pm::automation::setFailureHandler([this](const std::string& m) { failures.push_back(m); });
  }

  void TearDown() override {
    pm::automation::setFailureHandler(nullptr);
    // A kept window may already be gone, destroyed by the test itself, so each handle is checked
    // before it is destroyed.
    for (HWND h : created)
      if (WinIsWindow(hab, h)) WinDestroyWindow(h);
    created.clear();
    pm::automation::processEvents(10);
    EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "answers left unused";
    pm::automation::clearAnswers();
  }

  HWND keep(HWND h) {
    created.push_back(h);
    return h;
  }

  static bool wait(const std::function<bool()>& condition, int ms = 3000) {
    return pm::automation::waitUntil(condition, ms);
  }

  static inline HAB hab = 0;
  std::vector<std::string> failures;
  std::vector<HWND> created;
};
