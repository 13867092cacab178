// Freeing in the background: large structures that have gone out of use (a log's lines, the
// records of a split, a list's items) are destroyed on a thread of their own, so that neither
// the main thread nor a worker's Cancel waits for their memory to go back.
#pragma once

#include <memory>

namespace os {

class Released {
 public:
  virtual ~Released() = default;
};

// Destroys what it is given on the release thread, in the order given. Should no thread be
// had, it is destroyed here.
void releaseLater(std::unique_ptr<Released> item);

template <class T>
void releaseLater(std::unique_ptr<T> item) {
  struct Holder : Released {
    explicit Holder(std::unique_ptr<T> item) : item(std::move(item)) {}
    std::unique_ptr<T> item;
  };
  if (item) releaseLater(std::unique_ptr<Released>(new Holder(std::move(item))));
}

// Returns when everything handed over before the call has been destroyed.
void waitForReleases();

}  // namespace os
