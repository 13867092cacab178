// SignaturePage: the user's signature and the quote mark (notebook tab "署名他").
#pragma once

#include "reader/SettingsPage.h"

class IEntryField;
class IMultiLineEdit;

class SignaturePage : public SettingsPage {
 public:
  explicit SignaturePage(IWindow* notebook);
  ~SignaturePage() override;

  // The values AppSettings holds now.
  void load() override;
  void setDefaults() override;

 protected:
  // Both take effect at once, for the next new reply and quote.
  bool closed(IFrameEvent& event) override;

 private:
  IMultiLineEdit* signature;
  IEntryField* quote;
};
