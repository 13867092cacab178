// IFileDialog: the standard file dialog, shown modally as the object is built. Its settings give
// the start (a directory ending in '/' and a file name that may hold a wildcard pattern, such as
// "logs/*.DOC"; a bare name is relative to the current directory), the title and the text of
// the OK button.
#pragma once

#include "platform/iclui/IWindow.h"

class IFileDialog {
 public:
  class Settings {
   public:
    Settings();
    Settings& setFileName(const IString& fileName);
    Settings& setTitle(const IString& title);
    Settings& setOKButtonText(const IString& text);
    Settings& setOpenDialog();
    Settings& setSaveAsDialog();
    IString fileName() const { return fileName_; }
    IString title() const { return title_; }
    IString okButtonText() const { return okText_; }
    bool isOpenDialog() const { return open_; }

   private:
    IString fileName_, title_, okText_;
    bool open_;
  };

  class Style {
   public:
    constexpr Style(ULONG bits = 0) : bits_(bits) {}
    constexpr ULONG asUnsignedLong() const { return bits_; }
    constexpr Style operator|(const Style& other) const { return Style(bits_ | other.bits_); }

   private:
    ULONG bits_;
  };
  static Style defaultStyle() { return Style(FDS_CENTER); }

  // parent null: the desktop.
  IFileDialog(IWindow* parent, IWindow* owner, const Style& style = defaultStyle());
  IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings,
              const Style& style = defaultStyle());
  virtual ~IFileDialog();

  bool pressedOK() const { return pressedOK_; }
  // The chosen file's full name (Shift-JIS); "" unless OK was pressed.
  IString fileName() const { return fileName_; }

 private:
  void run(IWindow* parent, IWindow* owner, const Settings& settings, const Style& style);

  bool pressedOK_;
  IString fileName_;
};
