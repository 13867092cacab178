// The help manager: help instances, help tables from resource modules, frames associated with
// an instance, and a help window of our own that shows the panels of help libraries.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

#include <cstring>
#include <map>

#include "platform/pm/core.h"
#include "platform/pm/help.h"
#include "platform/pm/pmhelp.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/qtext.h"
#include "platform/text/cp932.h"
#include "platform/pm/resourceregistry.h"

#ifndef KAPO_DATADIR
#define KAPO_DATADIR "/usr/local/share/kapo"
#endif

namespace pm {
namespace detail {

namespace {

struct Panel {
  QString title;
  QString text;
};

// What a help instance keeps between messages. The viewer is made by the first page shown; the
// browser is its child and is deleted with it, so the plain browser pointer is good only while
// viewer is not null.
struct HelpExtra : WindowExtra {
  HMODULE tableModule = 0;
  ULONG tableId = 0;
  QString title;
  std::map<ULONG, Panel> panels;
  QPointer<QWidget> viewer;
  QTextBrowser* browser = nullptr;
  ULONG current = 0;  // the panel shown, 0 for the index
  HWND activeFrame = 0;
  ~HelpExtra() override {
    // The widget goes when the event loop next runs, so a handler of it that is still on the stack
    // can finish first.
    if (viewer) viewer->deleteLater();
  }
};

// Maps an application window to its help instance. The map has no lock of its own;
// WinAssociateHelpInstance and WinQueryHelpInstance reach it inside callOnMain.
std::map<HWND, HWND>& associations() {
  static std::map<HWND, HWND> a;
  return a;
}

// Null for an unknown handle, for a window of another kind and for a help window whose extra is
// not set yet. The pointer is borrowed from the window and must not be kept beyond its life.
HelpExtra* extraOf(HWND help) {
  WindowPtr w = findWindow(help);
  return w && w->kind == Kind::Help ? dynamic_cast<HelpExtra*>(w->extra.get()) : nullptr;
}

// Where a library is looked for: the current directory, beside the executable, the data
// directory, and the data folder next to the executable's.
QString findLibrary(const QString& name) {
  const QString beside = QCoreApplication::applicationDirPath();
  // An installed program also finds its data folder from where it lies (another prefix).
  QStringList places = {QString(), beside, QString::fromUtf8(KAPO_DATADIR),
                        beside + QLatin1String("/../share/kapo")};
  // An absolute name is taken as it is or not at all; the places are not searched for it.
  if (QFileInfo(name).isAbsolute()) return QFileInfo::exists(name) ? name : QString();
  for (const QString& dir : places) {
    // The empty first place leaves the name relative, which the system resolves against the
    // current directory. The first place that has the file wins.
    QString path = dir.isEmpty() ? name : dir + QLatin1Char('/') + name;
    if (QFileInfo(path).isFile()) return path;
  }
  return QString();
}

// Reads a UTF-8 text file: a signature line, then panels that each begin with a ":panel" line and
// run to the next one. Panels are added to those already in e, and the ones read before an error
// stay there.
ULONG loadLibrary(HelpExtra& e, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return HMERR_OPEN_LIB_FILE;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  if (in.readLine().trimmed() != QLatin1String("KAPOHELP 1")) return HMERR_READ_LIB_FILE;
  Panel* panel = nullptr;
  while (!in.atEnd()) {
    QString line = in.readLine();
    if (line.startsWith(QLatin1String(":panel "))) {
      // For ":panel 12 Saving files" the rest is "12 Saving files": the number ends at the first
      // blank and the title is what follows. A line with a number alone gives an empty title,
      // which keeps the panel out of the index.
      QString rest = line.mid(7).trimmed();
      int space = rest.indexOf(QLatin1Char(' '));
      bool ok = false;
      ULONG id = rest.left(space < 0 ? rest.size() : space).toULong(&ok);
      if (!ok) return HMERR_READ_LIB_FILE;
      // Elements of a std::map do not move, so the pointer stays good while later panels are
      // inserted. A number seen before reuses its panel, and the new title and text replace the
      // old ones.
      panel = &e.panels[id];
      panel->title = space < 0 ? QString() : rest.mid(space + 1).trimmed();
      panel->text.clear();
      continue;
    }
    if (!panel) continue;  // comments before the first panel
    panel->text += line + QLatin1Char('\n');
  }
  return 0;
}

// Takes file names in code page 932, separated by blanks, and loads them in order. The first
// failure ends the work with its code, and what earlier files brought in remains. As blanks
// separate names, a name cannot contain one.
ULONG loadLibraries(HelpExtra& e, const char* names) {
  if (!names) return HMERR_OPEN_LIB_FILE;
  std::string utf8;
  if (!cp932::toUtf8(names, utf8)) return HMERR_OPEN_LIB_FILE;
  for (const QString& name : QString::fromUtf8(utf8.c_str()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QString path = findLibrary(name);
    if (path.isEmpty()) return HMERR_OPEN_LIB_FILE;
    if (ULONG rc = loadLibrary(e, path)) return rc;
  }
  return 0;
}

// Looks the window up in the help table that the instance names by module and number. Null means
// no table or no entry for this window; with duplicates the first entry wins.
const HelpTableEntry* tableEntry(HelpExtra& e, ULONG windowId) {
  const ResourceSet* set = resourceSet(e.tableModule);
  const HelpTableTemplate* t = set ? set->findHelpTable(e.tableId) : nullptr;
  if (!t) return nullptr;
  for (const HelpTableEntry& entry : t->entries)
    if (entry.windowId == windowId) return &entry;
  return nullptr;
}

// The help table entry that serves a frame: its own, or else that of the nearest frame in its
// owner chain that has one, so that a window without an entry of its own (a text window, a
// dialog) gets the help of the window it belongs to.
const HelpTableEntry* entryFor(HelpExtra& e, HWND frame) {
  // The depth limit ends the walk even if owners form a ring.
  int depth = 0;
  for (WindowPtr w = findWindow(frame); w && depth < 64; w = findWindow(w->owner), ++depth)
    if (const HelpTableEntry* entry = tableEntry(e, w->id)) return entry;
  return nullptr;
}

// Returns 0 when the subtable or the item is missing, and callers read 0 as "no help for this
// item".
ULONG subtablePanel(HelpExtra& e, ULONG subtableId, ULONG itemId) {
  const ResourceSet* set = resourceSet(e.tableModule);
  const HelpSubtableTemplate* t = set ? set->findHelpSubtable(subtableId) : nullptr;
  if (!t) return 0;
  for (const HelpSubtableEntry& entry : t->entries)
    if (entry.itemId == itemId) return entry.panel;
  return 0;
}

// Shared by showIndex, which writes the links, and by followLink and pageLinks, which read them,
// so all three must agree on it.
const QString kPanelLink = QStringLiteral("panel:");

// Declared ahead because the calls form a circle: a click in the page made by showPage calls
// followLink, which calls showPanel, which calls showPage again.
void followLink(HWND help, const QUrl& url);

// Shows a page in the viewer, reusing the window once it exists. The title is escaped here, but
// html goes in as markup, so callers have to escape any text they put into it.
void showPage(HWND help, HelpExtra& e, const QString& title, const QString& html) {
  if (!e.viewer) {
    e.viewer = new QWidget(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(e.viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    e.browser = new QTextBrowser(e.viewer);
    // Links name panels of the library; the browser itself opens nothing.
    e.browser->setOpenLinks(false);
    // The connection holds the handle rather than a reference to e; followLink looks the instance
    // up again and does nothing if it is gone.
    QObject::connect(e.browser, &QTextBrowser::anchorClicked, [help](const QUrl& url) { followLink(help, url); });
    layout->addWidget(e.browser);
    e.viewer->resize(480, 360);
  }
  e.browser->setHtml(QLatin1String("<h3>") + title.toHtmlEscaped() + QLatin1String("</h3>") + html);
  e.viewer->setWindowTitle(e.title.isEmpty() ? title : e.title + QLatin1String(" - ") + title);
  e.viewer->show();
  e.viewer->raise();
}

ULONG showPanel(HWND help, HelpExtra& e, ULONG id) {
  auto it = e.panels.find(id);
  // Leaves the page on display and e.current as they were when the number is unknown.
  if (it == e.panels.end()) return HMERR_PANEL_NOT_FOUND;
  QString html;
  // Blank lines part paragraphs and single line ends become breaks: "a\nb\n\nc" gives one
  // paragraph with a and b on two lines, then one with c. Escaping has to come before the breaks
  // are put in, or their tags would show as text.
  for (const QString& para : it->second.text.split(QLatin1String("\n\n"), Qt::SkipEmptyParts))
    html += QLatin1String("<p>") + para.trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")) +
            QLatin1String("</p>");
  showPage(help, e, it->second.title, html);
  e.current = id;
  return 0;
}

// The index: every panel of the libraries by its title, each a link to its panel.
ULONG showIndex(HWND help, HelpExtra& e) {
  QString html;
  // The map is ordered, so the links come by ascending panel number, not by title or by place in
  // the file.
  for (auto& [id, p] : e.panels) {
    if (p.title.isEmpty()) continue;
    html += QLatin1String("<p><a href=\"") + kPanelLink + QString::number(id) + QLatin1String("\">") +
            p.title.toHtmlEscaped() + QLatin1String("</a></p>");
  }
  showPage(help, e, QString::fromUtf16(u"索引"), html);
  e.current = 0;
  return 0;
}

void followLink(HWND help, const QUrl& url) {
  HelpExtra* e = extraOf(help);
  QString link = url.toString();
  // Links of another form are ignored. "panel:12" leaves "12" after the prefix, and a number that
  // names no panel keeps the present page.
  if (!e || !link.startsWith(kPanelLink)) return;
  bool ok = false;
  ULONG id = link.mid(kPanelLink.size()).toULong(&ok);
  if (ok) showPanel(help, *e, id);
}

// The links of the page shown, in order, with the position of each in the browser's document.
std::vector<std::pair<ULONG, int>> pageLinks(HelpExtra& e) {
  std::vector<std::pair<ULONG, int>> links;
  if (!e.browser) return links;
  // Reads the document as displayed rather than e.panels, so the result matches the visible page
  // and brings the text positions that PmClickHelpLink needs. Panel text is escaped, so only the
  // index yields links.
  for (QTextBlock b = e.browser->document()->begin(); b.isValid(); b = b.next()) {
    for (auto f = b.begin(); !f.atEnd(); ++f) {
      QTextCharFormat format = f.fragment().charFormat();
      QString href = format.anchorHref();
      if (!format.isAnchor() || !href.startsWith(kPanelLink)) continue;
      links.emplace_back(href.mid(kPanelLink.size()).toULong(), f.fragment().position());
    }
  }
  return links;
}

// Shows the general help of a frame. A frame without such a panel is told by
// HM_EXT_HELP_UNDEFINED, while a panel that is named but not in the libraries is reported by
// HM_ERROR. With no valid frame no message goes out, and the code returned is all the caller gets.
ULONG extendedHelp(HWND help, HelpExtra& e, HWND frame) {
  WindowPtr f = findWindow(frame);
  const HelpTableEntry* entry = f ? entryFor(e, frame) : nullptr;
  if (!entry || !entry->extendedHelpPanel) {
    if (f) callProc(frame, HM_EXT_HELP_UNDEFINED, 0, 0);
    return HMERR_HELPITEM_NOT_FOUND;
  }
  ULONG rc = showPanel(help, e, entry->extendedHelpPanel);
  if (rc && f) callProc(frame, HM_ERROR, MPFROMLONG(rc), 0);
  return rc;
}

MRESULT EXPENTRY helpProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HelpExtra* e = extraOf(hwnd);
  // Messages can arrive between addWindow and the creation of the extra in WinCreateHelpInstance;
  // those get default handling.
  if (!e) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case HM_DISPLAY_HELP: {
      // The panel number is the low half of mp1. The result is 0 on success or the HMERR code,
      // which also goes to the active frame if that still exists.
      ULONG rc = showPanel(hwnd, *e, SHORT1FROMMP(mp1));
      if (rc && e->activeFrame && findWindow(e->activeFrame))
        callProc(e->activeFrame, HM_ERROR, MPFROMLONG(rc), 0);
      return MRFROMLONG(rc);
    }
    case HM_EXT_HELP: {
      HWND frame = e->activeFrame;
      // The frame set by HM_SET_ACTIVE_WINDOW or by the help key may have been destroyed since;
      // then the frame of the active window stands in.
      if (!findWindow(frame)) frame = frameOf(WinQueryActiveWindow(HWND_DESKTOP));
      return MRFROMLONG(extendedHelp(hwnd, *e, frame));
    }
    case HM_HELP_INDEX:
    case HM_HELP_CONTENTS:
      return MRFROMLONG(showIndex(hwnd, *e));
    case HM_KEYS_HELP:
      return MRFROMLONG(HMERR_HELPITEM_NOT_FOUND);
    case HM_SET_ACTIVE_WINDOW:
      e->activeFrame = HWNDFROMMP(mp1);
      return MRFROMLONG(TRUE);
    case HM_LOAD_HELP_TABLE:
      // The number is in the low half of mp1 and the module in mp2. Panels already loaded stay;
      // only the lookup from windows to panels changes.
      e->tableId = LOUSHORT(LONGFROMMP(mp1));
      e->tableModule = LONGFROMMP(mp2);
      return 0;
    case HM_SET_HELP_WINDOW_TITLE:
      e->title = toQ(static_cast<const char*>(PVOIDFROMMP(mp1)));
      // Puts the bare title on an open viewer; the next page shown adds its own title behind it.
      if (e->viewer) e->viewer->setWindowTitle(e->title);
      return MRFROMLONG(TRUE);
    case HM_SET_HELP_LIBRARY_NAME:
      return MRFROMLONG(loadLibraries(*e, static_cast<const char*>(PVOIDFROMMP(mp1))));
    case HM_DISMISS_WINDOW:
      if (e->viewer) e->viewer->hide();
      return MRFROMLONG(TRUE);
    case WM_DESTROY:
      // Removes each association with this instance, since several windows may share it. The erase
      // call returns the next element, which lets the loop go on after a removal.
      for (auto it = associations().begin(); it != associations().end();)
        it = it->second == hwnd ? associations().erase(it) : std::next(it);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The item a menu has highlighted, 0 for none.
USHORT highlightedItem(const WindowPtr& menu) {
  QAction* active = nullptr;
  QList<QAction*> actions;
  if (auto* m = qobject_cast<QMenu*>(menu->widget.data())) active = m->activeAction(), actions = m->actions();
  else if (auto* b = qobject_cast<QMenuBar*>(menu->widget.data())) active = b->activeAction(), actions = b->actions();
  // The menu's items and its actions stand in the same order.
  qsizetype pos = active ? actions.indexOf(active) : -1;
  if (pos < 0) return 0;
  // Qt knows only the position of the action; the menu's own procedure turns it into the item's
  // identifier. Its error value becomes 0, the same as nothing highlighted.
  ULONG id = LONGFROMMR(callProc(menu->hwnd, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), 0));
  return id == static_cast<ULONG>(MID_ERROR) ? USHORT{0} : static_cast<USHORT>(id);
}

}  // namespace

HWND helpInstanceOf(HWND frame) {
  // The nearest window in the owner chain decides, so a dialog uses its owner's instance unless it
  // has one. Entries whose instance no longer exists are passed over and the search goes on
  // upwards.
  for (WindowPtr w = findWindow(frame); w; w = findWindow(w->owner)) {
    auto it = associations().find(w->hwnd);
    if (it != associations().end() && findWindow(it->second)) return it->second;
  }
  return 0;
}

HWND helpFrameOf(HWND target) {
  // A menu's help is that of the window its commands go to (a pop-up menu has no parent frame).
  WindowPtr w = findWindow(target);
  for (int depth = 0; w && w->kind == Kind::Menu && depth < 64; ++depth)
    w = findWindow(w->owner ? w->owner : w->parent);
  return w ? frameOf(w->hwnd) : 0;
}

// Answers the help key in three steps: the panel of the focused or highlighted item, then
// HM_HELPSUBITEM_NOT_FOUND to the frame, then the frame's extended help. False means only that no
// help instance serves the frame; true does not promise that a page was shown.
bool helpKeyPressed(HWND frame, HWND target) {
  HWND help = helpInstanceOf(frame);
  HelpExtra* e = extraOf(help);
  if (!e) return false;
  // Remembered so that a later HM_EXT_HELP or an error message of this instance goes to the frame
  // where help was asked for.
  e->activeFrame = frame;
  WindowPtr f = findWindow(frame);
  const HelpTableEntry* entry = f ? entryFor(*e, frame) : nullptr;
  USHORT item = 0;
  USHORT kind = HLPM_WINDOW;
  WindowPtr t = findWindow(target);
  if (t && t->kind == Kind::Menu) {
    // A menu with an item highlighted: that item's help; the menu ends for the help window.
    kind = HLPM_MENU;
    item = highlightedItem(t);
    // Nested menus close one at a time, each making the one below active. The item was read before
    // this, as a closed menu has no highlight to ask for, and a popup that refuses to close must
    // end the loop or it would never stop.
    while (QWidget* popup = QApplication::activePopupWidget()) {
      if (!popup->close()) break;
    }
  } else {
    // The item in focus: the target itself or the window of the frame that holds it.
    for (WindowPtr w = t; w && w->hwnd != frame; w = findWindow(w->parent)) {
      // Windows with identifier 0 are passed over. If a field 5 without an entry lies in a group
      // 40 that has one, item ends as 40; if none has an entry, it is the outermost nonzero
      // identifier below the frame.
      if (w->id) {
        item = w->id;
        if (entry && subtablePanel(*e, entry->subtableId, item)) break;
      }
    }
  }
  ULONG panel = entry && item ? subtablePanel(*e, entry->subtableId, item) : 0;
  if (panel) {
    ULONG rc = showPanel(help, *e, panel);
    if (rc) callProc(frame, HM_ERROR, MPFROMLONG(rc), 0);
    return true;
  }
  // The frame learns the kind of item, its own identifier and the item's. A reply other than 0
  // means it has dealt with the request, so extended help is not shown.
  if (LONGFROMMR(callProc(frame, HM_HELPSUBITEM_NOT_FOUND, MPFROMSHORT(kind),
                          MPFROM2SHORT(f ? f->id.load() : USHORT{0}, item))))
    return true;
  extendedHelp(help, *e, frame);
  return true;
}

void registerHelpClass() {
  ClassDef def;
  def.name = "#help";
  def.kind = Kind::Help;
  def.proc = helpProc;
  def.create = [](Window& w, QWidget*, PVOID) -> QWidget* {
    w.extra = std::make_unique<HelpExtra>();
    // The instance has no widget of its own; showPage makes the separate viewer window when there
    // is something to show.
    return nullptr;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

HWND WinCreateHelpInstance(HAB, PHELPINIT init) {
  if (!init) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  // Builds the window by hand instead of through the usual creation call. The class from
  // registerHelpClass must exist, as def is used unchecked, and both addWindow and create have to
  // come before extraOf, which needs the handle and the extra.
  return callOnMain<HWND>([&]() -> HWND {
    WindowPtr w = std::make_shared<Window>();
    const ClassDef* def = findClass("#help");
    w->kind = Kind::Help;
    w->className = def->name;
    w->proc = w->classProc = def->proc;
    w->parent = HWND_OBJECT;
    HWND h = addWindow(w);
    def->create(*w, nullptr, nullptr);
    HelpExtra* e = extraOf(h);
    ULONG table = reinterpret_cast<ULONG>(init->phtHelpTable);
    // A high half of 0xffff marks a resource number rather than a pointer: 0xffff0064 means table
    // 100 in the given module.
    if (HIUSHORT(table) == 0xffff) {
      e->tableId = LOUSHORT(table);
      e->tableModule = init->hmodHelpTableModule;
    }
    if (init->pszHelpWindowTitle) e->title = toQ(init->pszHelpWindowTitle);
    // A library that fails to load does not stop the creation: the handle is still returned, and
    // the caller learns of the failure only from ulReturnCode.
    init->ulReturnCode = 0;
    if (init->pszHelpLibraryName && *init->pszHelpLibraryName)
      init->ulReturnCode = loadLibraries(*e, init->pszHelpLibraryName);
    return h;
  });
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  // Refuses handles of other windows, so this call cannot destroy an application's window by
  // mistake.
  if (!extraOf(hwndHelpInstance)) return FALSE;
  return WinDestroyWindow(hwndHelpInstance);
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  return callOnMain<BOOL>([&]() -> BOOL {
    if (!findWindow(hwndApp) || (hwndHelpInstance && !extraOf(hwndHelpInstance))) {
      setError(PMERR_INVALID_HWND);
      return FALSE;
    }
    // A null instance ends the association of hwndApp, and a new one replaces the old. Owned
    // windows are affected too, as helpInstanceOf searches upwards.
    if (hwndHelpInstance) associations()[hwndApp] = hwndHelpInstance;
    else associations().erase(hwndApp);
    return TRUE;
  });
}

HWND WinQueryHelpInstance(HWND hwndApp) {
  return callOnMain<HWND>([&] { return helpInstanceOf(hwndApp); });
}

ULONG PmQueryHelpPanel(HWND hwndHelpInstance) {
  return callOnMain<ULONG>([&]() -> ULONG {
    HelpExtra* e = extraOf(hwndHelpInstance);
    // The result 0 stands both for the index and for no visible page, so a caller cannot tell
    // these apart here.
    return e && e->viewer && e->viewer->isVisible() ? e->current : 0;
  });
}

ULONG PmQueryHelpLinks(HWND hwndHelpInstance, ULONG* panels, ULONG count) {
  return callOnMain<ULONG>([&]() -> ULONG {
    HelpExtra* e = extraOf(hwndHelpInstance);
    if (!e || !e->viewer || !e->viewer->isVisible()) return 0;
    auto links = pageLinks(*e);
    // Fills at most count entries but returns the number of all links: with 5 links and room for
    // 3, three are written and 5 comes back. A null array just asks for the number.
    for (ULONG i = 0; panels && i < count && i < links.size(); ++i) panels[i] = links[i].first;
    return static_cast<ULONG>(links.size());
  });
}

BOOL PmClickHelpLink(HWND hwndHelpInstance, ULONG index) {
  return callOnMain<BOOL>([&]() -> BOOL {
    HelpExtra* e = extraOf(hwndHelpInstance);
    if (!e || !e->viewer || !e->viewer->isVisible()) return FALSE;
    auto links = pageLinks(*e);
    if (index >= links.size()) return FALSE;
    // Button 1 pressed and released over the link's first character, as the mouse does it.
    QTextCursor cursor(e->browser->document());
    // The cursor stands behind the link's first character, and one pixel left of it lies within
    // that character: for a link at position 10 the cursor goes to 11. The rectangle is in
    // viewport coordinates, so the events go to the viewport.
    cursor.setPosition(links[index].second + 1);
    QRect r = e->browser->cursorRect(cursor);
    QPoint at(r.left() - 1, r.center().y());
    QWidget* viewport = e->browser->viewport();
    QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The browser reports the click on release, so both events are needed. As sendEvent delivers
    // at once, the linked page is already on display when this returns.
    QApplication::sendEvent(viewport, &release);
    return TRUE;
  });
}
