// The window system's side of the test automation: a hook that the automation library installs.
#include <atomic>

#include "platform/pm/automationstate.h"

namespace pm {
namespace detail {

namespace {
// Passes the window system's calls on to a single hook held in an atomic pointer. Its null start
// value is a constant, so another file's static initialiser can install a hook without it being
// reset later. Without a hook, automation counts as off, no answer is taken, and records, notices
// and failures are dropped.
std::atomic<AutomationHook*> installed{nullptr};
}  // namespace

void installAutomation(AutomationHook* hook) { installed.store(hook); }

bool automationOn() {
  AutomationHook* hook = installed.load();
  return hook && hook->on();
}

bool takeAnswer(automation::ModalKind kind, const std::string& what, Answer& answer) {
  AutomationHook* hook = installed.load();
  return hook && hook->takeAnswer(kind, what, answer);
}

void recordModal(const automation::ModalRecord& record) {
  if (AutomationHook* hook = installed.load()) hook->recordModal(record);
}

void automationNotice(const std::string& sjis) {
  if (AutomationHook* hook = installed.load()) hook->notice(sjis);
}

void automationFail(const std::string& message) {
  if (AutomationHook* hook = installed.load()) hook->fail(message);
}

int automationTimeout() {
  AutomationHook* hook = installed.load();
  // Equals the automation's own starting value.
  return hook ? hook->modalTimeout() : 5000;
}

}  // namespace detail
}  // namespace pm
