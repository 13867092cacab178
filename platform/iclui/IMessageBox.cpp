/*
 * Shows a modal message box over the desktop and turns the system's button id into a Response; an
 * id outside the list, such as an error reply, becomes unknown.
 */
#include "platform/iclui/IMessageBox.h"

IMessageBox::IMessageBox(IWindow* owner)
    : owner_(owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0) {}

IMessageBox::~IMessageBox() {}

IMessageBox& IMessageBox::setTitle(const IString& title) {
  title_ = title;
  return *this;
}

IMessageBox::Response IMessageBox::show(const IString& text, const Style& style) const {
  ULONG answer = WinMessageBox(HWND_DESKTOP, owner_, text, title_, 0, style.asUnsignedLong());
  switch (answer) {
    case MBID_ENTER: return enter;
    case MBID_OK: return ok;
    case MBID_CANCEL: return cancel;
    case MBID_ABORT: return abort;
    case MBID_RETRY: return retry;
    case MBID_IGNORE: return ignore;
    case MBID_YES: return yes;
    case MBID_NO: return no;
    case MBID_HELP: return help;
    default: return unknown;
  }
}
