// INotebook: a notebook whose pages are windows (here frames loaded from dialog templates), each
// behind a major tab with a text.
#pragma once

#include <map>

#include "platform/iclui/IControl.h"

class INotebook : public IControl {
 public:
  enum : ULONG { spiralBinding = BKS_SPIRALBIND, solidBinding = BKS_SOLIDBIND };
  static ULONG defaultStyle() { return WS_VISIBLE | BKS_SOLIDBIND; }

  enum ColorArea { pageBackground, majorTabBackground, minorTabBackground, majorTabForeground,
                   minorTabForeground, background };

  // What a page has: a major (or minor) tab, a status text, its tab text.
  class PageSettings {
   public:
    enum Attribute : USHORT { majorTab = BKA_MAJOR, minorTab = BKA_MINOR,
                              statusTextOn = BKA_STATUSTEXTON, autoPageSize = BKA_AUTOPAGESIZE };
    PageSettings(USHORT attributes = majorTab) : attributes_(attributes) {}
    PageSettings& setTabText(const IString& text) { tabText_ = text; return *this; }
    PageSettings& setStatusText(const IString& text) { statusText_ = text; return *this; }
    USHORT attributes() const { return attributes_; }
    IString tabText() const { return tabText_; }
    IString statusText() const { return statusText_; }

   private:
    USHORT attributes_;
    IString tabText_, statusText_;
  };

  enum PagePosition { atEnd, atStart, afterReference, beforeReference };

  INotebook(unsigned long id, IWindow* parent, IWindow* owner,
            const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~INotebook() override;

  // Inserts a page and returns its page id; page (when given) becomes the page's window.
  unsigned long insertPageInfo(const PageSettings& settings, IWindow* page = nullptr,
                               PagePosition position = atEnd, unsigned long reference = 0);
  unsigned long addLastPage(const PageSettings& settings, IWindow* page) {
    return insertPageInfo(settings, page, atEnd);
  }
  INotebook& setPageWindow(unsigned long pageId, IWindow* page);
  IWindow* pageWindow(unsigned long pageId) const;
  INotebook& setTabText(unsigned long pageId, const IString& text);
  IString tabText(unsigned long pageId) const;
  INotebook& removePage(unsigned long pageId);
  INotebook& turnToPage(unsigned long pageId);
  unsigned long topPage() const;
  unsigned long firstPage() const;
  unsigned long nextPage(unsigned long pageId) const;
  unsigned long totalPages() const;

  // The page, tab and notebook colours (minor tabs are not drawn here).
  INotebook& setColor(ColorArea area, const IColor& color);
  // Every major tab takes this size in pixels; text that does not fit is cut.
  INotebook& setMajorTabSize(const ISize& size);
  // The smallest notebook that shows its largest page whole, with its tabs.
  ISize calcMinimumSize() const;

 private:
  std::map<unsigned long, IString> tabTexts_;  // as this object set them
};
