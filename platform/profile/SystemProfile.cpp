/*
 * Builds the system profile's contents on demand from an installed callback, which is the only
 * state kept between calls.
 */
#include "platform/profile/SystemProfile.h"

#include <mutex>

namespace {

std::mutex& providerMutex() {
  static std::mutex m;
  return m;
}

std::function<std::string()>& queueProvider() {
  static std::function<std::string()> provider;
  return provider;
}

}  // namespace

void setDefaultPrinterQueueProvider(std::function<std::string()> provider) {
  std::lock_guard<std::mutex> lock(providerMutex());
  queueProvider() = std::move(provider);
}

ProfileStore::Contents systemProfileContents() {
  std::function<std::string()> provider;
  {
    std::lock_guard<std::mutex> lock(providerMutex());
    // Copied so that the provider runs without the mutex and may itself call the setter without a
    // deadlock.
    provider = queueProvider();
  }
  ProfileStore::Contents contents;
  if (!provider) return contents;
  std::string queue = provider();
  if (queue.empty()) return contents;
  // Readers take the queue whose name is a prefix of this value; the ";" ends the name.
  std::string value = queue + ";";
  // The queue "Q1" becomes four bytes: Q 1 ; 0.
  value.push_back('\0');
  contents.push_back(ProfileStore::Application{"PM_SPOOLER", {ProfileStore::Key{"QUEUE", value}}});
  return contents;
}
