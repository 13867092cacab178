/*
 * Manages the pages of a Presentation Manager notebook through BKM_ messages. A page is known by
 * the id the control returns on insertion, and the other page calls take that id. Page order and
 * page windows live in the control, while tab texts are also kept in tabTexts_, which setTabText
 * fills, tabText reads and removePage trims. Walking the pages means starting at firstPage and
 * following nextPage.
 */
#include "platform/iclui/INotebook.h"

#include <vector>

#include "platform/iclui/IException.h"

INotebook::INotebook(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
                     ULONG style) {
  create(id, parent, owner, WC_NOTEBOOK, rectangle, style);
}

INotebook::~INotebook() {}

// reference is the id of an existing page and matters for afterReference and beforeReference. A
// page id of 0 means the insertion failed, so the exception comes before any text or window is
// set.
unsigned long INotebook::insertPageInfo(const PageSettings& settings, IWindow* page,
                                        PagePosition position, unsigned long reference) {
  USHORT where = BKA_LAST;
  switch (position) {
    case atEnd: where = BKA_LAST; break;
    case atStart: where = BKA_FIRST; break;
    case afterReference: where = BKA_NEXT; break;
    case beforeReference: where = BKA_PREV; break;
  }
  unsigned long pageId =
      sendEvent(BKM_INSERTPAGE, reference, IEventParameter(settings.attributes(), where)).asUnsignedLong();
  if (!pageId) ITHROW(IInvalidRequest("The page could not be inserted"));
  // Goes through setTabText rather than a direct message so that tabText can find the text later.
  if (!settings.tabText().isEmpty()) setTabText(pageId, settings.tabText());
  if (!settings.statusText().isEmpty())
    sendEvent(BKM_SETSTATUSLINETEXT, pageId, (const char*)settings.statusText());
  if (page) setPageWindow(pageId, page);
  return pageId;
}

// A null page sends handle 0, which leaves the page without a window.
INotebook& INotebook::setPageWindow(unsigned long pageId, IWindow* page) {
  sendEvent(BKM_SETPAGEWINDOWHWND, pageId, page ? (unsigned long)page->handle() : 0UL);
  return *this;
}

IWindow* INotebook::pageWindow(unsigned long pageId) const {
  return windowWithHandle((HWND)sendEvent(BKM_QUERYPAGEWINDOWHWND, pageId).asUnsignedLong());
}

INotebook& INotebook::setTabText(unsigned long pageId, const IString& text) {
  sendEvent(BKM_SETTABTEXT, pageId, (const char*)text);
  tabTexts_[pageId] = text;
  return *this;
}

// Answers from the map without asking the control; an id with no recorded text gives an empty
// string.
IString INotebook::tabText(unsigned long pageId) const {
  auto it = tabTexts_.find(pageId);
  return it == tabTexts_.end() ? IString() : it->second;
}

INotebook& INotebook::removePage(unsigned long pageId) {
  sendEvent(BKM_DELETEPAGE, pageId, (unsigned long)BKA_SINGLE);
  tabTexts_.erase(pageId);
  return *this;
}

INotebook& INotebook::turnToPage(unsigned long pageId) {
  sendEvent(BKM_TURNTOPAGE, pageId);
  return *this;
}

unsigned long INotebook::topPage() const {
  return sendEvent(BKM_QUERYPAGEID, 0UL, IEventParameter((unsigned short)BKA_TOP, 0)).asUnsignedLong();
}

unsigned long INotebook::firstPage() const {
  return sendEvent(BKM_QUERYPAGEID, 0UL, IEventParameter((unsigned short)BKA_FIRST, 0)).asUnsignedLong();
}

unsigned long INotebook::nextPage(unsigned long pageId) const {
  return sendEvent(BKM_QUERYPAGEID, pageId, IEventParameter((unsigned short)BKA_NEXT, 0)).asUnsignedLong();
}

unsigned long INotebook::totalPages() const {
  return sendEvent(BKM_QUERYPAGECOUNT, 0UL, (unsigned long)BKA_END).asUnsignedLong();
}

// kArea is indexed by ColorArea, so both must keep the same order: pageBackground (0) sends 1,
// background (5) sends 6. If the control answers 0, the two background areas fall back to the
// window's own background colour; for the other areas the call then changes nothing more.
INotebook& INotebook::setColor(ColorArea area, const IColor& color) {
  // PM's colour areas of BKM_SETNOTEBOOKCOLORS, in this order from 1.
  static const ULONG kArea[] = {1, 2, 3, 4, 5, 6};
  if (!sendEvent(BKM_SETNOTEBOOKCOLORS, color.asRGBLong(), kArea[area]).asUnsignedLong() &&
      (area == pageBackground || area == background))
    setBackgroundColor(color);
  return *this;
}

INotebook& INotebook::setMajorTabSize(const ISize& size) {
  sendEvent(BKM_SETDIMENSIONS,
            IEventParameter((unsigned short)size.width(), (unsigned short)size.height()),
            (unsigned long)BKA_MAJORTAB);
  return *this;
}

// Width and height are maximised separately: pages of 300 x 200 and 250 x 400 give a page area of
// 300 x 400. Current window sizes are used, so pages should have their size before this is called.
// Pages without a window are skipped, and the walk also stops at a page id of 0.
ISize INotebook::calcMinimumSize() const {
  long width = 0, height = 0;
  unsigned long count = totalPages();
  unsigned long page = count ? firstPage() : 0;
  for (unsigned long i = 0; i < count && page; ++i, page = nextPage(page)) {
    HWND window = (HWND)sendEvent(BKM_QUERYPAGEWINDOWHWND, page).asUnsignedLong();
    if (window) {
      SWP swp = {};
      WinQueryWindowPos(window, &swp);
      if (swp.cx > width) width = swp.cx;
      if (swp.cy > height) height = swp.cy;
    }
  }
  RECTL r = {0, 0, width, height};
  // From the page area to the notebook's rectangle around it.
  sendEvent(BKM_CALCPAGERECT, &r, (unsigned long)FALSE);
  // The converted rectangle need not start at 0, so the size is taken from the differences.
  return ISize(r.xRight - r.xLeft, r.yTop - r.yBottom);
}
