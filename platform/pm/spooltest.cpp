// Queues of a test's own in place of the spooler's: each writes its jobs as the PDF queue does.
#include "platform/pm/spooltest.h"

#include <mutex>

#include "platform/pm/printdevice.h"

namespace pm {
namespace spooltest {

namespace {

class TestQueues final : public detail::QueueSource {
 public:
  std::vector<detail::PrinterQueue> queues() override {
    std::lock_guard lock(lock_);
    std::vector<detail::PrinterQueue> all;
    for (const Queue& q : queues_) all.push_back({q.name, q.description, "PDF", "TEST"});
    return all;
  }

  bool forms(const std::string& queue, std::vector<detail::PrinterForm>& forms) override {
    std::lock_guard lock(lock_);
    for (const Queue& q : queues_)
      if (q.name == queue) {
        ++formQueries_;
        for (const Form& f : q.forms)
          forms.push_back({f.name, f.cx, f.cy, 4, 4, f.cx - 4, f.cy - 4, f.current});
        return true;
      }
    return false;
  }

  void set(const std::vector<Queue>& queues) {
    std::lock_guard lock(lock_);
    queues_ = queues;
    formQueries_ = 0;
  }

  int formQueries() {
    std::lock_guard lock(lock_);
    return formQueries_;
  }

 private:
  std::mutex lock_;
  std::vector<Queue> queues_;
  int formQueries_ = 0;
};

TestQueues& testQueues() {
  static TestQueues* queues = new TestQueues;  // never freed: a print thread may outlive a test
  return *queues;
}

}  // namespace

void setQueues(const std::vector<Queue>& queues) {
  testQueues().set(queues);
  detail::setQueueSource(&testQueues());
}

int formQueries() { return testQueues().formQueries(); }

void reset() {
  detail::setQueueSource(nullptr);
  testQueues().set({});
}

}  // namespace spooltest
}  // namespace pm
