// IMessageBox: a message box owned by a window (modal to its frame), with a title of its own
// and, per question, its buttons, icon and default button.
#pragma once

#include "platform/iclui/IWindow.h"

// Asks the user a question in a message box and returns the choice as a Response. A caller builds
// the box for an owner window, may give it a title, then calls show once per question; show is
// const, so owner and title stay the same for the next one. What differs between questions travels
// in a Style, a ULONG of MB_ values joined with the | operator.
class IMessageBox {
 public:
  enum Response { enter, ok, cancel, abort, retry, ignore, yes, no, help, unknown };

  class Style {
   public:
    // Not explicit, so a plain ULONG of MB_ values can be passed where a Style is expected.
    constexpr Style(ULONG bits = 0) : bits_(bits) {}
    constexpr ULONG asUnsignedLong() const { return bits_; }
    constexpr Style operator|(const Style& other) const { return Style(bits_ | other.bits_); }

   private:
    ULONG bits_;
  };

  static const Style okButton, okCancelButton, cancelButton, enterButton, enterCancelButton,
      retryCancelButton, abortRetryIgnoreButton, yesNoButton, yesNoCancelButton;
  static const Style noIcon, informationIcon, warningIcon, errorIcon, queryIcon;
  static const Style defButton1, defButton2, defButton3;
  static const Style applicationModal, systemModal, moveable, helpButton;
  // OK, an information icon, the first button as default, modal to the owner, moveable.
  static Style defaultStyle();

  // A null owner (or the desktop) gives a box owned by nothing.
  explicit IMessageBox(IWindow* owner);
  virtual ~IMessageBox();

  IMessageBox& setTitle(const IString& title);
  IString title() const { return title_; }

  Response show(const IString& text, const Style& style = defaultStyle()) const;
  Response show(const char* text, const Style& style = defaultStyle()) const {
    return show(IString(text), style);
  }

 private:
  HWND owner_;
  IString title_;
};

// inline lets several source files include this header without duplicate definitions. The
// constexpr constructor has these constants initialised before any static object whose constructor
// runs at start-up, so such an object may use them.
inline const IMessageBox::Style IMessageBox::okButton{MB_OK};
inline const IMessageBox::Style IMessageBox::okCancelButton{MB_OKCANCEL};
inline const IMessageBox::Style IMessageBox::cancelButton{MB_CANCEL};
inline const IMessageBox::Style IMessageBox::enterButton{MB_ENTER};
inline const IMessageBox::Style IMessageBox::enterCancelButton{MB_ENTERCANCEL};
inline const IMessageBox::Style IMessageBox::retryCancelButton{MB_RETRYCANCEL};
inline const IMessageBox::Style IMessageBox::abortRetryIgnoreButton{MB_ABORTRETRYIGNORE};
inline const IMessageBox::Style IMessageBox::yesNoButton{MB_YESNO};
inline const IMessageBox::Style IMessageBox::yesNoCancelButton{MB_YESNOCANCEL};
inline const IMessageBox::Style IMessageBox::noIcon{MB_NOICON};
inline const IMessageBox::Style IMessageBox::informationIcon{MB_INFORMATION};
inline const IMessageBox::Style IMessageBox::warningIcon{MB_WARNING};
inline const IMessageBox::Style IMessageBox::errorIcon{MB_ERROR};
inline const IMessageBox::Style IMessageBox::queryIcon{MB_QUERY};
inline const IMessageBox::Style IMessageBox::defButton1{MB_DEFBUTTON1};
inline const IMessageBox::Style IMessageBox::defButton2{MB_DEFBUTTON2};
inline const IMessageBox::Style IMessageBox::defButton3{MB_DEFBUTTON3};
inline const IMessageBox::Style IMessageBox::applicationModal{MB_APPLMODAL};
inline const IMessageBox::Style IMessageBox::systemModal{MB_SYSTEMMODAL};
inline const IMessageBox::Style IMessageBox::moveable{MB_MOVEABLE};
inline const IMessageBox::Style IMessageBox::helpButton{MB_HELP};

// Takes one value from each group. The button sets are codes, not separate flags, so two of them
// must not be joined: okCancelButton (1) | retryCancelButton (2) gives 3, which is
// MB_ABORTRETRYIGNORE.
inline IMessageBox::Style IMessageBox::defaultStyle() {
  return okButton | informationIcon | defButton1 | applicationModal | moveable;
}
