// TitleListPage: the template of the title-list lines and the kept sort choice (notebook tab
// "表題ﾘｽﾄ"). The sort box stays hidden: only the default button changes the choice.
#pragma once

#include "reader/SettingsPage.h"

class IEntryField;
class IListBox;

class TitleListPage : public SettingsPage {
 public:
  explicit TitleListPage(IWindow* notebook);
  ~TitleListPage() override;

  // A stored sort index that names no item selects nothing.
  void load() override;
  void setDefaults() override;

 protected:
  // The text always; the sort index only when an item is selected.
  bool closed(IFrameEvent& event) override;

 private:
  IEntryField* listTextEntry;
  IListBox* sortList;
};
