// IFontDialog: the standard font dialog for screen fonts, shown modally as the object is built.
// It starts from the given font; after OK that font object holds the chosen one.
#pragma once

#include "platform/iclui/IFont.h"
#include "platform/iclui/IWindow.h"

class IFontDialog {
 public:
  class Settings {
   public:
    Settings() {}
    Settings& setPreviewText(const IString& text) { preview_ = text; return *this; }
    Settings& setTitle(const IString& title) { title_ = title; return *this; }
    IString previewText() const { return preview_; }
    IString title() const { return title_; }

   private:
    IString preview_, title_;
  };

  // parent null: the desktop.
  IFontDialog(IWindow* parent, IWindow* owner, IFont& font, const Settings& settings = Settings());
  virtual ~IFontDialog();

  bool pressedOK() const { return pressedOK_; }

 private:
  bool pressedOK_;
};
