// The clipboard, text only: Shift-JIS with CR LF in the program, Unicode on the desktop.
#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <string>

#include "platform/pm/core.h"
#include "platform/pm/pmclipboard.h"
#include "platform/pm/qtext.h"

using namespace pm::detail;

namespace {

// Moves text between the program and the desktop clipboard, converting the encoding and the line
// ends on the way. Access to Qt's clipboard crosses to the main thread, while clipLock guards the
// state kept here for callers on different threads.
std::mutex clipLock;
std::string heldText;  // what WinQueryClipbrdData hands out, until the clipboard closes
bool isOpen = false;

}  // namespace

BOOL WinOpenClipbrd(HAB) {
  std::lock_guard lock(clipLock);
  isOpen = true;
  return TRUE;
}

BOOL WinCloseClipbrd(HAB) {
  std::lock_guard lock(clipLock);
  isOpen = false;
  return TRUE;
}

BOOL WinEmptyClipbrd(HAB) {
  return callOnMain<BOOL>([] {
    QGuiApplication::clipboard()->clear();
    return TRUE;
  });
}

BOOL WinSetClipbrdData(HAB, ULONG ulData, ULONG fmt, ULONG) {
  if (fmt != CF_TEXT && fmt != CF_DSPTEXT) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  const char* text = reinterpret_cast<const char*>(ulData);
  // ulData carries the address of the text; a null one sets an empty text.
  std::string copy = text ? text : "";
  return callOnMain<BOOL>([&] {
    QString t = toQ(copy);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QGuiApplication::clipboard()->setText(t);
    return TRUE;
  });
}

ULONG WinQueryClipbrdData(HAB, ULONG fmt) {
  if (fmt != CF_TEXT && fmt != CF_DSPTEXT) return 0;
  QString text = callOnMain<QString>([] { return QGuiApplication::clipboard()->text(); });
  if (text.isEmpty()) return 0;
  // CR LF is first reduced to LF, or the next step would turn it into CR CR LF. "a\r\nb\nc"
  // becomes "a\nb\nc" and then "a\r\nb\r\nc".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  std::string sjis;
  if (!fromQ(text, sjis)) {
    setError(PMERR_UNCONVERTIBLE_TEXT);
    return 0;
  }
  std::lock_guard lock(clipLock);
  // The caller gets a pointer into heldText, so the next successful query, which assigns it anew,
  // ends the life of the earlier result.
  heldText = sjis;
  return reinterpret_cast<ULONG>(heldText.c_str());
}

BOOL WinQueryClipbrdFmtInfo(HAB, ULONG fmt, PULONG prgfFmtInfo) {
  if (fmt != CF_TEXT) return FALSE;
  bool has = callOnMain<bool>([] { return !QGuiApplication::clipboard()->text().isEmpty(); });
  if (has && prgfFmtInfo) *prgfFmtInfo = CFI_POINTER;
  return has ? TRUE : FALSE;
}
