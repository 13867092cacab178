// For tests: the spooler's queues replaced by queues of the test's own, each writing its jobs as
// the PDF queue does, so that queue and form selection can be tested on any machine.
#pragma once

#include <string>
#include <vector>

#include "platform/pm/pmspl.h"

namespace pm {
namespace spooltest {

struct Form {
  std::string name;  // Shift-JIS
  LONG cx, cy;       // millimetres; the clip limits are 4 mm inside each edge
  bool current;
};
struct Queue {
  std::string name;
  std::string description;
  std::vector<Form> forms;
};

// Every queue the spooler lists, CUPS and the PDF queue included, until reset().
void setQueues(const std::vector<Queue>& queues);
void reset();
// How often a test queue's forms were asked for (each device context opened asks) since
// setQueues.
int formQueries();

}  // namespace spooltest
}  // namespace pm
