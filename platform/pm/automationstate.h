// Inside the window system: how modal windows take their queued answers.
#pragma once

#include <functional>
#include <string>

#include "platform/pm/automation.h"

namespace pm {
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

bool automationOn();
// Takes the next answer for a window of kind; on none, or one for another kind, reports a
// failure naming what (Shift-JIS) and returns false.
bool takeAnswer(automation::ModalKind kind, const std::string& what, Answer& answer);
void recordModal(const automation::ModalRecord& record);
void automationNotice(const std::string& sjis);
void automationFail(const std::string& message);

}  // namespace detail
}  // namespace pm
