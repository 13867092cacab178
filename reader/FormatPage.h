// FormatPage: the reply format: left margin, line spacing, tab stop, width, the kinsoku
// characters and the connect mode (notebook tab "整形").
#pragma once

#include "reader/SettingsPage.h"
#include "reader/SettingsRecords.h"

class ICheckBox;
class IEntryField;
class ISpinButton;

class FormatPage : public SettingsPage {
 public:
  explicit FormatPage(IWindow* notebook);
  ~FormatPage() override;

  // From the record held since the page was built. A value outside the bounds of its spin
  // button is not put there; the button keeps what it shows.
  void load() override;
  void setDefaults() override;

 protected:
  // The controls' values into AppSettings.
  bool closed(IFrameEvent& event) override;

 private:
  FormatOptions options;
  // Left margin 4113, line spacing 4114, tab stop 4115, width 4116.
  enum { spinCount = 4 };
  ISpinButton* spins[spinCount];
  IEntryField* kinsoku;
  ICheckBox* merge;
};
