// Inside the window system: how modal windows take their queued answers. The answers come from
// the test automation (automation.h, the library kapo_pm_automation), which installs itself
// here when a test links it; the program links none, and its modal windows wait for the user.
#pragma once

#include <functional>
#include <string>

#include "platform/pm/pmwin.h"

namespace pm {
namespace automation {

enum class ModalKind { Dialog, MessageBox, FileDialog, FontDialog };

// A modal window as it was shown.
struct ModalRecord {
  ModalKind kind;
  ULONG id;           // dialog id, or the message box's window id
  std::string title;  // Shift-JIS
  std::string text;   // message box text; file dialog start name; font dialog family
  ULONG style;        // message box style, FDS_* or FNTS_* flags
  HWND owner;
};

}  // namespace automation

namespace detail {

struct Answer {
  automation::ModalKind kind = automation::ModalKind::Dialog;
  bool cancel = false;
  ULONG result = 0;                     // dialog result, message box answer
  std::function<void(HWND)> script;     // scripted dialog
  std::string text;                     // file name, font face (Shift-JIS)
  LONG pointSize = 0;
  USHORT selection = 0;
};

// What the automation gives the window system.
class AutomationHook {
 public:
  virtual bool on() const = 0;
  virtual bool takeAnswer(automation::ModalKind kind, const std::string& what, Answer& answer) = 0;
  virtual void recordModal(const automation::ModalRecord& record) = 0;
  virtual void notice(const std::string& sjis) = 0;
  virtual void fail(const std::string& message) = 0;
  virtual int modalTimeout() const = 0;

 protected:
  ~AutomationHook() = default;
};

// Installed once, before any window is made; it must outlive the program.
void installAutomation(AutomationHook* hook);

// False when no automation is installed, or it is switched off.
bool automationOn();
// Takes the next answer for a window of kind; on none, or one for another kind, reports a
// failure naming what (Shift-JIS) and returns false.
bool takeAnswer(automation::ModalKind kind, const std::string& what, Answer& answer);
void recordModal(const automation::ModalRecord& record);
void automationNotice(const std::string& sjis);
void automationFail(const std::string& message);
// How long a scripted dialog may stay up, in milliseconds.
int automationTimeout();

}  // namespace detail
}  // namespace pm
