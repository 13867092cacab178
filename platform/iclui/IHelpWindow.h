// IHelpWindow: the program's help instance: a help table of the program's resources, the help
// libraries it reads panels from, and the frames it serves (F1 there shows the panel the help
// table gives for the item in focus).
#pragma once

#include "platform/iclui/IFrameWindow.h"

class IHelpWindow {
 public:
  enum HelpType { general, index, contents, keys };

  // The help table with that resource id, serving frame (when given).
  IHelpWindow(unsigned long helpTableId, IFrameWindow* frame = nullptr);
  virtual ~IHelpWindow();

  // Blank-separated library file names. IAccessError when one cannot be found or read.
  IHelpWindow& addLibraries(const char* libraries);
  IHelpWindow& setTitle(const IString& title);
  IHelpWindow& setAssociatedWindow(IFrameWindow* frame);

  // The extended help of the active frame, or the index, contents or keys help.
  IHelpWindow& show(HelpType type);
  // One panel by its id.
  IHelpWindow& show(unsigned long panelId);
  IHelpWindow& hide();

  HWND handle() const { return handle_; }

 private:
  HWND handle_;
  IString libraries_;
};
