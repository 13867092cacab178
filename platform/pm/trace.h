// Traces of the window system for a developer, switched on by channel at run time:
//   KAPO_TRACE=msg,post,call,modal,dialog   (or "all")
// msg: each message a window procedure receives (and each send answered without crossing);
// post: each message posted; call: each call served on the main thread for another thread,
// as it starts and ends; modal: each modal loop entered and left; dialog: each dialog loaded
// and dismissed, each message box. Lines go to stderr, each with its thread.
//
// Off, a trace point costs one relaxed load of a flag word: KAPO_TRACE is read once, at the
// first trace point.
#pragma once

#include <atomic>
#include <string>

namespace pm {
namespace trace {

enum Channel : unsigned {
  Msg = 1u << 0,
  Post = 1u << 1,
  Call = 1u << 2,
  Modal = 1u << 3,
  Dialog = 1u << 4,
};

// Every bit set until KAPO_TRACE has been read, so that the first trace point reads it.
extern std::atomic<unsigned> channels;

inline bool on(Channel channel) { return channels.load(std::memory_order_relaxed) & channel; }

// Writes one line (printf form; Shift-JIS texts go through text()). Call it after on().
void print(Channel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A Shift-JIS text as UTF-8 for a trace line, in quotes.
std::string text(const char* sjis);
// The calling thread's system id, as the lines show it.
long threadId();
// WM_COMMAND, ... or the number of a message without a name here.
const char* messageName(unsigned long msg);

}  // namespace trace
}  // namespace pm

// A trace line on channel (Msg, Post, ...), written only while the channel is on.
#define PM_TRACE(channel, ...)                                                     \
  do {                                                                             \
    if (::pm::trace::on(::pm::trace::channel)) ::pm::trace::print(::pm::trace::channel, __VA_ARGS__); \
  } while (0)
