// Test automation of the window system: modal windows answered from a queue, input events,
// bounded waits and pictures of windows.
//
// A test queues the answers it expects to give, in order. Each modal window that opens
// (WinProcessDlg / WinDlgBox, WinMessageBox, WinFileDlg, WinFontDlg) takes the next answer;
// an answer meant for another kind of window, or none at all, is a failure: the failure handler
// runs at once and the window returns its error result (DID_ERROR, MBID_ERROR, or a dialog
// structure with lReturn DID_ERROR) instead of waiting for a user. A scripted dialog that is not
// dismissed within the modal time limit fails the same way. Automation is on by itself when Qt
// runs on the offscreen platform, and can be switched on or off.
//
// It is a library of its own, kapo_pm_automation, that only tests link: linked in, it installs
// itself in the window system (automationstate.h).
//
// All functions may be called from any thread; the input functions and grabToPng act on the
// main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pm/automationstate.h"
#include "platform/pm/pmwin.h"

namespace pm {
namespace automation {

void enable(bool on = true);
bool isEnabled();

// --- answers, taken in order ---
void answerMessageBox(ULONG mbid);  // must be one of the box's buttons
void answerDialog(ULONG result);    // dismissed with result as soon as it is up
// Runs on the main thread once the dialog is up (after WM_INITDLG); the dialog is then
// expected to end through what the script does (WinDismissDlg, a button, a close request).
void answerDialog(std::function<void(HWND dialog)> script);
void answerFileDialog(const char* fullFile);  // OK with this name (Shift-JIS)
void cancelFileDialog();
// OK with this face ("IPAGothic", Shift-JIS), size in points and FATTR_SEL_* bits.
void answerFontDialog(const char* faceName, LONG pointSize, USHORT selection = 0);
void cancelFontDialog();

size_t pendingAnswers();
void clearAnswers();

// --- what was shown (ModalKind and ModalRecord: automationstate.h) ---
std::vector<ModalRecord> shownModals();
void clearShownModals();

// Messages shown to the user without a modal window (a refused character, ...), Shift-JIS.
std::vector<std::string> notices();
void clearNotices();

// --- failures ---
// The default handler writes the message to stderr and aborts the process, which ends the
// test at once. Tests that check a failure install their own; null restores the default.
void setFailureHandler(std::function<void(const std::string& message)> handler);
void setModalTimeout(int milliseconds);  // for scripted dialogs; 5000 by default
int modalTimeout();

// --- waiting, always bounded ---
// On the main thread both run the window system meanwhile; on another thread they sleep.
void processEvents(int milliseconds = 0);
bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds);
// Runs the main thread's event loop as the program's does, without polling: the condition is
// tested whenever the loop has nothing left to do and is about to wait. False when it does not
// hold within the timeout. With longestStall, the longest time the main thread went without
// turning its loop (a 1 ms timer's lateness, in milliseconds) is measured meanwhile.
bool runUntil(const std::function<bool()>& condition, int timeoutMilliseconds,
              double* longestStall = nullptr);

// --- input, as the user gives it (real input events through the toolkit) ---
// Coordinates are the window's own, origin bottom left. A disabled window takes none of it.
bool click(HWND hwnd);                               // button 1 in the middle
bool click(HWND hwnd, LONG x, LONG y, int button = 1);
bool doubleClick(HWND hwnd, LONG x, LONG y, int button = 1);
bool mouseMove(HWND hwnd, LONG x, LONG y);
// A key to the window in focus of hwnd's frame (hwnd itself when it can take the focus):
// a VK_* with KC_VIRTUALKEY, or a character with KC_CHAR; KC_SHIFT / KC_CTRL / KC_ALT.
bool pressKey(HWND hwnd, ULONG key, USHORT flags);
// The same key to the window in focus of the modal window on top, whatever shows it (a dialog,
// a message box, a file or font dialog); false when none is up.
bool modalWindowUp();
bool pressKeyInModal(ULONG key, USHORT flags);
bool typeText(HWND hwnd, const std::u16string& text);  // as typed or committed by an input method
bool pasteText(HWND hwnd, const std::u16string& text); // put on the clipboard, then pasted
bool chooseMenuItem(HWND hwndMenu, ULONG id);          // as a click on the item

// --- what a window manager does with a frame of the desktop (frame.cpp) ---
// Its close request (the close button, Alt+F4), delivered as the toolkit delivers it.
bool closeFromWindowManager(HWND frame);
// Whether the frame tells the window manager it has a close button.
bool offersCloseButton(HWND frame);
// The frame that the window manager is told to keep this frame above; 0 for none.
HWND keptAbove(HWND frame);
// The text that the frame's title bar shows (Shift-JIS); the toolkit names the program in an
// empty one.
std::string titleBarText(HWND frame);

// What a list box's view shows now, read from the view rather than the items (the view catches
// up with inserts from other threads a few times a second, and whenever it is painted): its
// rows, the text of one ("" past its last row) and its first selected row (LIT_NONE for none).
ULONG listViewRows(HWND hwndList);
std::string listViewText(HWND hwndList, ULONG row);
LONG listViewSelection(HWND hwndList);

// --- message boxes really shown (automation off) ---
// True while a message box is on the screen; blocksOthers tells whether it keeps the user from
// the program's other windows meanwhile.
bool messageBoxUp(bool* blocksOthers = nullptr);
// Closes the box on the screen as its Esc key would; false when none is up.
bool escapeMessageBox();

// --- pictures ---
bool grabToPng(HWND hwnd, const char* path);
// The window's picture as 0xRRGGBB values, top row first (grab.cpp).
bool grabPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace automation
}  // namespace pm
