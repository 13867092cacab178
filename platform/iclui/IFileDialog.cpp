/*
 * Shows the system's file dialog from within the constructor and keeps the outcome. Both
 * constructors go through run, which turns the Settings and Style into a FILEDLG, blocks in
 * WinFileDlg and records the button and the name. A caller can therefore read pressedOK and
 * fileName as soon as the object exists.
 */
#include "platform/iclui/IFileDialog.h"

#include <cstring>

#include "platform/iclui/IException.h"

IFileDialog::Settings::Settings() : open_(true) {}

IFileDialog::Settings& IFileDialog::Settings::setFileName(const IString& fileName) {
  fileName_ = fileName;
  return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setTitle(const IString& title) {
  title_ = title;
  return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setOKButtonText(const IString& text) {
  okText_ = text;
  return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setOpenDialog() {
  open_ = true;
  return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setSaveAsDialog() {
  open_ = false;
  return *this;
}

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner, const Style& style) : pressedOK_(false) {
  run(parent, owner, Settings(), style);
}

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings,
                         const Style& style)
    : pressedOK_(false) {
  run(parent, owner, settings, style);
}

IFileDialog::~IFileDialog() {}

void IFileDialog::run(IWindow* parent, IWindow* owner, const Settings& settings,
                      const Style& style) {
  FILEDLG dialog;
  // Zeroing also supplies the terminator of szFullFile: strncpy below copies at most size - 1
  // bytes and adds none when the name is cut.
  std::memset(&dialog, 0, sizeof dialog);
  dialog.cbSize = sizeof dialog;
  dialog.fl = style.asUnsignedLong() | (settings.isOpenDialog() ? FDS_OPEN_DIALOG : FDS_SAVEAS_DIALOG);
  // These locals must live until WinFileDlg returns, because the structure holds only pointers
  // into them.
  IString title = settings.title(), okText = settings.okButtonText();
  dialog.pszTitle = title.isEmpty() ? nullptr : const_cast<char*>((const char*)title);
  dialog.pszOKButton = okText.isEmpty() ? nullptr : const_cast<char*>((const char*)okText);
  std::strncpy(dialog.szFullFile, settings.fileName(), sizeof dialog.szFullFile - 1);
  HWND ran = WinFileDlg(parent ? parent->handle() : HWND_DESKTOP, owner ? owner->handle() : 0,
                        &dialog);
  // A zero return means that no dialog ran. Cancel is no error and just leaves pressedOK_ false.
  if (!ran) ITHROW(IAccessError("The file dialog could not be shown"));
  pressedOK_ = dialog.lReturn == (LONG)DID_OK;
  if (pressedOK_) fileName_ = IString(dialog.szFullFile);
}
