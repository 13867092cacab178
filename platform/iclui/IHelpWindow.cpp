/*
 * Wraps a help manager instance: the constructor creates it from a help table, and the other
 * methods drive it by sending HM_ messages to its handle until the destructor destroys it.
 * Messages in the other direction, from the help manager to a frame, are sorted by IHelpHandler
 * into its virtual functions.
 */
#include "platform/iclui/IHelpHandler.h"
#include "platform/iclui/IHelpWindow.h"

#include <cstring>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IException.h"

IHelpWindow::IHelpWindow(unsigned long helpTableId, IFrameWindow* frame) : handle_(0) {
  HELPINIT init;
  std::memset(&init, 0, sizeof init);
  init.cb = sizeof init;
  // A high word of 0xffff tells the help manager that the low word is a resource id, not a pointer
  // to a table: id 100 becomes 0xFFFF0064. The zero module below means the program's own
  // resources.
  init.phtHelpTable = (PVOID)(uintptr_t)MAKEULONG(helpTableId, 0xffff);
  init.hmodHelpTableModule = 0;
  handle_ = WinCreateHelpInstance(ICurrentApplication::current().anchorBlock(), &init);
  if (!handle_) ITHROW(IAccessError("The help instance could not be created"));
  if (frame) setAssociatedWindow(frame);
}

IHelpWindow::~IHelpWindow() {
  if (handle_) WinDestroyHelpInstance(handle_);
}

IHelpWindow& IHelpWindow::addLibraries(const char* libraries) {
  // The message replaces the whole library list, so earlier names are sent again: adding B.HLP
  // after A.HLP sends "A.HLP B.HLP". libraries_ is updated only after success, so a rejected name
  // is not repeated in later calls.
  IString names = libraries_.isEmpty() ? IString(libraries) : libraries_ + " " + libraries;
  ULONG error = LONGFROMMR(WinSendMsg(handle_, HM_SET_HELP_LIBRARY_NAME, MPFROMP((const char*)names), 0));
  if (error) ITHROW(IAccessError("The help library cannot be loaded", error));
  libraries_ = names;
  return *this;
}

IHelpWindow& IHelpWindow::setTitle(const IString& title) {
  WinSendMsg(handle_, HM_SET_HELP_WINDOW_TITLE, MPFROMP((const char*)title), 0);
  return *this;
}

IHelpWindow& IHelpWindow::setAssociatedWindow(IFrameWindow* frame) {
  // A null frame is accepted and changes nothing; it does not end an existing association.
  if (frame && !WinAssociateHelpInstance(handle_, frame->handle()))
    ITHROW(IAccessError("The help instance could not be associated with the window"));
  return *this;
}

IHelpWindow& IHelpWindow::show(HelpType type) {
  ULONG message = HM_EXT_HELP;
  switch (type) {
    case general: message = HM_EXT_HELP; break;
    case index: message = HM_HELP_INDEX; break;
    case contents: message = HM_HELP_CONTENTS; break;
    case keys: message = HM_KEYS_HELP; break;
  }
  WinSendMsg(handle_, message, 0, 0);
  return *this;
}

IHelpWindow& IHelpWindow::show(unsigned long panelId) {
  // HM_RESOURCEID marks the first parameter as a panel number, not a panel name. The number
  // travels as a 16-bit value.
  WinSendMsg(handle_, HM_DISPLAY_HELP, MPFROMSHORT(panelId), MPFROMLONG(HM_RESOURCEID));
  return *this;
}

IHelpWindow& IHelpWindow::hide() {
  WinSendMsg(handle_, HM_DISMISS_WINDOW, 0, 0);
  return *this;
}

// --- IHelpHandler ---

IHelpHandler::IHelpHandler() {}
IHelpHandler::~IHelpHandler() {}

// Handlers get the original event, not a copy, so a result set by an override stays in it whatever
// the function returns.
bool IHelpHandler::dispatchHandlerEvent(IEvent& event) {
  switch (event.eventId()) {
    case HM_HELPSUBITEM_NOT_FOUND: return subitemNotFound(event);
    case HM_EXT_HELP_UNDEFINED: return helpUndefined(event);
    case HM_QUERY_KEYS_HELP: return keysHelpId(event);
    case HM_ERROR: return helpError(event);
    default: return false;
  }
}

bool IHelpHandler::subitemNotFound(IEvent&) { return false; }
bool IHelpHandler::helpUndefined(IEvent&) { return false; }
bool IHelpHandler::keysHelpId(IEvent&) { return false; }
bool IHelpHandler::helpError(IEvent&) { return false; }
