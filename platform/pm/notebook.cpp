// Notebooks with major tabs. A page has an id of its own; its window is shown inside the page.
// Tabs keep their text horizontal on every side, take the size the program gives them, and
// are painted in the notebook's own colours.
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// Shows a set of pages behind tabs, one at a time, and lets a program drive them by messages using
// page ids. bookProc looks the id up in the page list, then changes that list and the Qt tab
// widget together; index i must mean the same page in both. While the two differ for a moment, the
// quiet flag keeps the tab-change handler from reading the list. The tab bar paints and measures
// its tabs itself, and the notebook's size calculations build on those measurements.
class BookTabBar : public QTabBar {
 public:
  explicit BookTabBar(QWidget* parent) : QTabBar(parent) {}
  QSize majorSize;       // empty: from the text
  QColor tabBackground;  // invalid: the style's
  QColor tabForeground;
  QColor pageBackground;

  bool vertical() const {
    return shape() == RoundedEast || shape() == RoundedWest || shape() == TriangularEast ||
           shape() == TriangularWest;
  }
  // Sizes changed: the bar lays its tabs out again.
  void relayout() {
    // Setting each text to itself makes QTabBar ask for the tab sizes again; a repaint alone would
    // keep the old rectangles.
    for (int i = 0; i < count(); ++i) setTabText(i, tabText(i));
    updateGeometry();
    update();
  }

 protected:
  QSize tabSizeHint(int index) const override {
    // A zero width or height falls back to the text. A 40 pixel text with average character width
    // 7 and font height 16 then gives 40 + 14 = 54 by 16 + 8 = 24.
    if (majorSize.isValid() && !majorSize.isEmpty()) return majorSize;
    QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(tabText(index)) + 2 * fm.averageCharWidth(),
                 fm.height() + fm.height() / 2);
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
      // drawRect with a thin pen reaches one pixel past the rectangle on the right and bottom; the
      // cut keeps the border inside the tab.
      QRect r = tabRect(i).adjusted(0, 0, -1, -1);
      bool current = i == currentIndex();
      // The current tab takes the page colour, so it looks joined to its page. Without one,
      // tabBackground and then the palette's button colour follow.
      QColor fill = current && pageBackground.isValid() ? pageBackground
                    : tabBackground.isValid()           ? tabBackground
                                                        : palette().color(QPalette::Button);
      if (!current) fill = fill.darker(106);
      p.fillRect(r, fill);
      p.setPen(palette().color(QPalette::Dark));
      p.drawRect(r);
      p.setPen(tabForeground.isValid() ? tabForeground : palette().color(QPalette::ButtonText));
      QFont f = font();
      f.setBold(current);
      p.setFont(f);
      p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
    }
  }
};

class BookWidget : public QTabWidget {
 public:
  explicit BookWidget(QWidget* parent) : QTabWidget(parent), bar(new BookTabBar(this)) {
    setTabBar(bar);
    setUsesScrollButtons(false);
  }
  BookTabBar* bar;

  // What the notebook adds around a page on each side, with the tab bar as it stands.
  QMargins pageMargins() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    // The style is asked what it leaves of a trial square, and the differences are the margins.
    // Contents from (2, 26) to (3997, 3997) give 2 left, 26 top and 3999 - 3997 = 2 on the other
    // sides.
    QRect trial(0, 0, 4000, 4000);
    option.rect = trial;
    option.tabBarSize = bar->sizeHint();
    option.tabBarRect = QRect(QPoint(), option.tabBarSize);
    QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    return QMargins(contents.left() - trial.left(), contents.top() - trial.top(),
                    trial.right() - contents.right(), trial.bottom() - contents.bottom());
  }
  // The smallest notebook around a page of that size that shows every tab whole.
  QSize bookSizeFor(const QSize& page) const {
    QMargins m = pageMargins();
    QSize book(page.width() + m.left() + m.right(), page.height() + m.top() + m.bottom());
    QSize tabs = bar->sizeHint();
    // With margins of 26 at the top and 2 elsewhere, a 300 by 200 page needs 304 by 228. A
    // horizontal bar 350 wide raises the width to 352.
    if (bar->vertical()) book.setHeight(std::max(book.height(), tabs.height() + 2));
    else book.setWidth(std::max(book.width(), tabs.width() + 2));
    return book;
  }

  void setPageBackground(const QColor& color) {
    bar->pageBackground = color;
    for (int i = 0; i < count(); ++i) paintBackground(widget(i), color);
    bar->update();
  }
  static void paintBackground(QWidget* container, const QColor& color) {
    if (!container || !color.isValid()) return;
    QPalette palette = container->palette();
    palette.setColor(QPalette::Window, color);
    container->setPalette(palette);
    // A plain child widget does not fill itself with its palette colour unless told to.
    container->setAutoFillBackground(true);
  }
};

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
  // Ids count up and are not reused after a deletion; 0 is left to mean no page.
  ULONG nextId = 1;
  bool quiet = false;
};

QColor colorOf(MPARAM mp) {
  ULONG rgb = LONGFROMMP(mp);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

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
  auto* tabs = w ? dynamic_cast<BookWidget*>(w->widget.data()) : nullptr;
  BookExtra* e = extraOf(w);
  if (!tabs || !e) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // Read for each message, but meaningful just where mp1 carries a page id; BKM_SETDIMENSIONS, for
  // one, packs a size there.
  ULONG id = LONGFROMMP(mp1);
  int at = positionOf(e, id);
  switch (msg) {
    case BKM_INSERTPAGE: {
      USHORT where = SHORT2FROMMP(mp2);
      int pos = static_cast<int>(e->pages.size());
      // The end is the default, also for next or previous with an unknown page. With the reference
      // at index 1, next inserts at 2 and previous at 1, pushing the reference back.
      if (where & BKA_FIRST) pos = 0;
      else if ((where & BKA_NEXT) && at >= 0) pos = at + 1;
      else if ((where & BKA_PREV) && at >= 0) pos = at;
      Page page;
      page.id = e->nextId++;
      page.container = new QWidget;
      auto* layout = new QVBoxLayout(page.container);
      layout->setContentsMargins(0, 0, 0, 0);
      BookWidget::paintBackground(page.container, tabs->bar->pageBackground);
      // The first tab becomes current inside insertTab, before the page is in the list, so the
      // handler must stay silent. The owner gets no BKN_PAGESELECTED for it.
      e->quiet = true;
      tabs->insertTab(pos, page.container, QString());
      e->quiet = false;
      e->pages.insert(e->pages.begin() + pos, page);
      return MRFROMLONG(page.id);
    }
    case BKM_DELETEPAGE: {
      bool all = SHORT1FROMMP(mp2) & BKA_ALL;
      // Runs backwards so that erasing an entry does not shift those still to be checked.
      for (int i = static_cast<int>(e->pages.size()) - 1; i >= 0; --i) {
        if (!all && e->pages[i].id != id) continue;
        e->quiet = true;
        tabs->removeTab(i);
        e->quiet = false;
        // removeTab does not delete the page widget, so that happens here, and it takes child
        // widgets still in the container with it.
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
        // setParent hides a widget, so it has to be shown again.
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
      // If the tab really changes, the handler sends BKN_PAGESELECTED just as for a click.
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
    case BKM_SETDIMENSIONS: {
      // Only the major tabs have a size here; minor tabs and page buttons are not drawn.
      if (LONGFROMMP(mp2) != BKA_MAJORTAB) return MRFROMLONG(FALSE);
      tabs->bar->majorSize = QSize(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      tabs->bar->relayout();
      return MRFROMLONG(TRUE);
    }
    case BKM_SETNOTEBOOKCOLORS: {
      QColor color = colorOf(mp1);
      switch (LONGFROMMP(mp2)) {
        case BKA_BACKGROUNDPAGECOLOR: tabs->setPageBackground(color); break;
        case BKA_BACKGROUNDMAJORCOLOR: tabs->bar->tabBackground = color; break;
        case BKA_FOREGROUNDMAJORCOLOR: tabs->bar->tabForeground = color; break;
        case BKA_BACKGROUNDNOTEBOOKCOLOR: BookWidget::paintBackground(tabs, color); break;
        case BKA_BACKGROUNDMINORCOLOR:
        case BKA_FOREGROUNDMINORCOLOR: break;  // no minor tabs are drawn
        default: return MRFROMLONG(FALSE);
      }
      tabs->bar->update();
      return MRFROMLONG(TRUE);
    }
    case BKM_CALCPAGERECT: {
      // Between the page area and the notebook's rectangle (bottom-left origin, y up).
      auto* r = static_cast<PRECTL>(PVOIDFROMMP(mp1));
      if (!r) return MRFROMLONG(FALSE);
      QMargins m = tabs->pageMargins();
      // Nonzero mp2 goes from notebook to page. With margins of 26 at the top and 2 elsewhere, (0,
      // 0)-(304, 228) becomes (2, 2)-(302, 202); a notebook too small gives an empty page, not an
      // inverted one.
      if (LONGFROMMP(mp2)) {
        r->xLeft += m.left();
        r->xRight -= m.right();
        r->yTop -= m.top();
        r->yBottom += m.bottom();
        if (r->xRight < r->xLeft) r->xRight = r->xLeft;
        if (r->yTop < r->yBottom) r->yTop = r->yBottom;
      } else {
        // The reverse: left and bottom move out by their margins, and extra room for the tabs is
        // added at the right or top.
        QSize book = tabs->bookSizeFor(QSize(r->xRight - r->xLeft, r->yTop - r->yBottom));
        r->xLeft -= m.left();
        r->yBottom -= m.bottom();
        r->xRight = r->xLeft + book.width();
        r->yTop = r->yBottom + book.height();
      }
      return MRFROMLONG(TRUE);
    }
    case BKM_INVALIDATETABS:
      tabs->bar->relayout();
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
    auto* tabs = new BookWidget(parent);
    ULONG side = w.style & BKS_MAJORTABBOTTOM;
    tabs->setTabPosition(side == BKS_MAJORTABTOP      ? QTabWidget::North
                         : side == BKS_MAJORTABBOTTOM ? QTabWidget::South
                         : side == BKS_MAJORTABLEFT   ? QTabWidget::West
                                                      : QTabWidget::East);
    HWND hwnd = w.hwnd;
    BookExtra* e = extra.get();
    // Shared because the lambda's own copies are const. It starts at 0, so the first notification
    // names no previous page.
    auto previous = std::make_shared<ULONG>(0);
    QObject::connect(tabs, &QTabWidget::currentChanged, [hwnd, e, previous](int index) {
      if (e->quiet || index < 0 || index >= static_cast<int>(e->pages.size())) return;
      // n is on the stack, so the owner may use it during the notification only. *previous is
      // updated before the call so that a page turn made by the owner in response reports the
      // right page.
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
