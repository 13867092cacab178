// ProgressDialog: the modeless dialog of a load or a split: a text line, a progress indicator
// and Cancel. Built hidden on the main thread; the worker shows it, moves the indicator, polls
// the cancelled flag and closes it at its end.
//
// The object deletes itself once its window is gone (after the worker's close request), so a
// load or a split leaves nothing behind; nothing may use it after the close.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"

class IProgressIndicator;
class IStaticText;

class ProgressDialog : public IFrameWindow, public ICommandHandler {
 public:
  explicit ProgressDialog(IWindow* owner);
  ~ProgressDialog() override;

  // The frame's title bar.
  virtual ProgressDialog& setTitle(const IString& title);
  virtual ProgressDialog& setText(const IString& text);
  // 0 to 99 move the indicator's arm to that tick; 100 and above change nothing (false).
  virtual bool setProgress(unsigned long percent);

  // 0 when built, 1 once Cancel was pressed; never reset. Written on the main thread and read by
  // the worker, hence atomic.
  std::atomic<int32_t> cancelled;

 protected:
  // Cancel only sets the flag: the command then goes on to the frame's default handling, so the
  // dialog stays up until its worker closes it.
  bool command(ICommandEvent& event) override;

 private:
  IStaticText* textLine;
  IProgressIndicator* indicator;
};
