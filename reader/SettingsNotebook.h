// SettingsNotebook: the client of the settings window, with its seven pages in tab order:
// format, directory, files, title list, header, footer, signature.
#pragma once

#include "platform/iclui/INotebook.h"

class DirectoryPage;
class FilesPage;
class FooterPage;
class FormatPage;
class HeaderPage;
class SignaturePage;
class TitleListPage;

class SettingsNotebook : public INotebook {
 public:
  explicit SettingsNotebook(IWindow* settingsWindow);
  ~SettingsNotebook() override;

  // The notebook's minimum size for its largest page and its tabs.
  virtual ISize minimumSize() const;

  void addFormatPage();
  void addDirectoryPage();
  void addFilesPage();
  void addTitleListPage();
  void addHeaderPage();
  void addFooterPage();
  void addSignaturePage();

  // The major tabs for a font's average character width and character height: twelve average
  // widths by one and a half heights, truncated.
  static ISize majorTabSize(const ISize& characterSize);

  FormatPage* formatPage;
  SignaturePage* signaturePage;
  FilesPage* filesPage;
  HeaderPage* headerPage;
  FooterPage* footerPage;
  TitleListPage* titleListPage;
  DirectoryPage* directoryPage;

 private:
  // Marks page to go with its window and puts it last, behind a major tab with text.
  void append(IWindow* page, const IString& tabText);
};
