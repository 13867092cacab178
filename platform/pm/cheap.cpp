// Calls another thread answers itself: an insert into a list box's store, and a slider move
// that changes nothing. Everything else crosses to the main thread.
#include "platform/pm/core.h"

namespace pm {
namespace detail {

bool tryListInsert(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result);
bool trySliderUnchanged(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result);

bool tryCheapSend(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result) {
  return tryListInsert(w, msg, mp1, mp2, result) || trySliderUnchanged(w, msg, mp1, mp2, result);
}

}  // namespace detail
}  // namespace pm
