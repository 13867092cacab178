// Notebooks with major tabs. A page has an id of its own; its window is shown inside the page.
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

struct Page {
  ULONG id;
  QPointer<QWidget> container;
  HWND window = 0;
  std::string tab;
  std::string status;
  ULONG data = 0;
};

struct BookExtra : WindowExtra {
  std::vector<Page> pages;
  ULONG nextId = 1;
  bool quiet = false;
};

BookExtra* extraOf(const WindowPtr& w) {
  return w ? dynamic_cast<BookExtra*>(w->extra.get()) : nullptr;
}

int positionOf(BookExtra* e, ULONG id) {
  for (size_t i = 0; i < e->pages.size(); ++i)
    if (e->pages[i].id == id) return static_cast<int>(i);
  return -1;
}

MRESULT EXPENTRY bookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* tabs = w ? dynamic_cast<QTabWidget*>(w->widget.data()) : nullptr;
  BookExtra* e = extraOf(w);
  if (!tabs || !e) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  ULONG id = LONGFROMMP(mp1);
  int at = positionOf(e, id);
  switch (msg) {
    case BKM_INSERTPAGE: {
      USHORT where = SHORT2FROMMP(mp2);
      int pos = static_cast<int>(e->pages.size());
      if (where & BKA_FIRST) pos = 0;
      else if ((where & BKA_NEXT) && at >= 0) pos = at + 1;
      else if ((where & BKA_PREV) && at >= 0) pos = at;
      Page page;
      page.id = e->nextId++;
      page.container = new QWidget;
      auto* layout = new QVBoxLayout(page.container);
      layout->setContentsMargins(0, 0, 0, 0);
      e->quiet = true;
      tabs->insertTab(pos, page.container, QString());
      e->quiet = false;
      e->pages.insert(e->pages.begin() + pos, page);
      return MRFROMLONG(page.id);
    }
    case BKM_DELETEPAGE: {
      bool all = SHORT1FROMMP(mp2) & BKA_ALL;
      for (int i = static_cast<int>(e->pages.size()) - 1; i >= 0; --i) {
        if (!all && e->pages[i].id != id) continue;
        e->quiet = true;
        tabs->removeTab(i);
        e->quiet = false;
        if (e->pages[i].container) e->pages[i].container->deleteLater();
        e->pages.erase(e->pages.begin() + i);
      }
      return MRFROMLONG(TRUE);
    }
    case BKM_SETPAGEWINDOWHWND: {
      if (at < 0) return MRFROMLONG(FALSE);
      Page& page = e->pages[at];
      WindowPtr pw = findWindow(LONGFROMMP(mp2));
      page.window = pw ? pw->hwnd : 0;
      if (pw && pw->widget) {
        pw->managedByFrame = true;
        pw->widget->setParent(page.container);
        page.container->layout()->addWidget(pw->widget);
        pw->widget->show();
      }
      return MRFROMLONG(TRUE);
    }
    case BKM_QUERYPAGEWINDOWHWND:
      return MRFROMLONG(at >= 0 ? e->pages[at].window : 0);
    case BKM_SETTABTEXT:
      if (at < 0) return MRFROMLONG(FALSE);
      e->pages[at].tab = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      tabs->setTabText(at, mnemonicText(e->pages[at].tab));
      return MRFROMLONG(TRUE);
    case BKM_QUERYTABTEXT: {
      if (at < 0) return 0;
      auto* q = static_cast<const char*>(PVOIDFROMMP(mp2));
      (void)q;
      return MRFROMLONG(e->pages[at].tab.size());
    }
    case BKM_SETSTATUSLINETEXT:
      if (at < 0) return MRFROMLONG(FALSE);
      e->pages[at].status = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      return MRFROMLONG(TRUE);
    case BKM_SETPAGEDATA:
      if (at < 0) return MRFROMLONG(FALSE);
      e->pages[at].data = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case BKM_QUERYPAGEDATA:
      return MRFROMLONG(at >= 0 ? e->pages[at].data : 0);
    case BKM_TURNTOPAGE:
      if (at < 0) return MRFROMLONG(FALSE);
      tabs->setCurrentIndex(at);
      return MRFROMLONG(TRUE);
    case BKM_QUERYPAGECOUNT:
      return MRFROMLONG(e->pages.size());
    case BKM_QUERYPAGEID: {
      USHORT what = SHORT1FROMMP(mp2);
      if (e->pages.empty()) return 0;
      if (what & BKA_TOP) {
        int i = tabs->currentIndex();
        return MRFROMLONG(i >= 0 ? e->pages[i].id : 0);
      }
      if (what & BKA_FIRST) return MRFROMLONG(e->pages.front().id);
      if (what & BKA_LAST) return MRFROMLONG(e->pages.back().id);
      if ((what & BKA_NEXT) && at >= 0 && at + 1 < static_cast<int>(e->pages.size()))
        return MRFROMLONG(e->pages[at + 1].id);
      if ((what & BKA_PREV) && at > 0) return MRFROMLONG(e->pages[at - 1].id);
      return 0;
    }
    case BKM_SETDIMENSIONS:
    case BKM_SETNOTEBOOKCOLORS:
    case BKM_INVALIDATETABS:
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerNotebookClass() {
  ClassDef def;
  def.name = WC_NOTEBOOK;
  def.kind = Kind::Notebook;
  def.proc = bookProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto extra = std::make_unique<BookExtra>();
    auto* tabs = new QTabWidget(parent);
    ULONG side = w.style & BKS_MAJORTABBOTTOM;
    tabs->setTabPosition(side == BKS_MAJORTABTOP      ? QTabWidget::North
                         : side == BKS_MAJORTABBOTTOM ? QTabWidget::South
                         : side == BKS_MAJORTABLEFT   ? QTabWidget::West
                                                      : QTabWidget::East);
    HWND hwnd = w.hwnd;
    BookExtra* e = extra.get();
    auto previous = std::make_shared<ULONG>(0);
    QObject::connect(tabs, &QTabWidget::currentChanged, [hwnd, e, previous](int index) {
      if (e->quiet || index < 0 || index >= static_cast<int>(e->pages.size())) return;
      PAGESELECTNOTIFY n{hwnd, *previous, e->pages[index].id};
      *previous = e->pages[index].id;
      notifyOwner(hwnd, BKN_PAGESELECTED, MPFROMP(&n));
    });
    w.extra = std::move(extra);
    return tabs;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
