// List boxes. Items live in a store of their own (liststore.h); the view shows the store. An
// insert from another thread appends to the store directly and asks for a refresh; the view
// catches up a few times a second. Every other call runs on the main thread.
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/os/release.h"
#include "platform/pm/controls.h"
#include "platform/pm/liststore.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"
#include "platform/pm/uniformlistview.h"

namespace pm {
namespace detail {

// Keeps a list box's items in a ListStore guarded by its lock and shows them through a Qt model
// and view. Messages reach listProc, which changes the store under the lock, lets go of it and
// then has the view refresh; an insert from another thread goes through tryListInsert, which
// changes the store and queues a delayed refresh. ListModel::catchUp compares shownRows and
// reshape with the store to choose between appending rows and a full reset. The selection is kept
// in the items and copied to and from the view, with syncing_ stopping the echo.
LONG ListStore::insert(LONG index, const char* text) {
  Item item;
  item.text = text ? text : "";
  size_t at;
  if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
    bool up = index == LIT_SORTASCENDING;
    // By the bytes as unsigned values, so that double-byte texts sort after the single-byte ones.
    auto less = [](const std::string& a, const std::string& b) {
      // A plain char may be signed, which would put a lead byte such as 0x83 before "A" (0x41). As
      // unsigned values they are 131 and 65, so the lead byte sorts later.
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(),
          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    };
    // An equal text goes behind those already there, so duplicates keep their order of arrival:
    // "b" put into a, b, c lands at index 2. The binary search relies on the items already being
    // in the same order.
    auto it = std::upper_bound(items.begin(), items.end(), item,
                               [up, less](const Item& a, const Item& b) {
                                 return up ? less(a.text, b.text) : less(b.text, a.text);
                               });
    at = static_cast<size_t>(it - items.begin());
  } else if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    // Any other negative index, or one at or past the end, appends: with 3 items, index 3 and
    // index 9 both give 3.
    at = items.size();
  } else {
    at = static_cast<size_t>(index);
  }
  // Tested before the insert, while the size is still the old count. An append leaves the flag
  // alone so that the view can simply add rows; an insert further up moves existing rows, which
  // calls for a reset.
  if (at != items.size()) reshape = true;
  items.insert(items.begin() + static_cast<long>(at), std::move(item));
  return static_cast<LONG>(at);
}

namespace {

const int refreshMilliseconds = 200;

// Reports the row count the view was last told, not the store's size: Qt needs a model's count to
// change between its begin and end calls, while another thread may append at any moment.
class ListModel : public QAbstractListModel {
 public:
  explicit ListModel(std::shared_ptr<ListStore> store, QObject* parent)
      : QAbstractListModel(parent), store_(std::move(store)) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(store_->shownRows);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    std::string text;
    {
      std::lock_guard lock(store_->lock);
      // Between a deletion and the refresh that follows it the store can be shorter than
      // shownRows, so the row is checked against the store itself and an outdated one shows
      // nothing.
      if (index.row() < 0 || static_cast<size_t>(index.row()) >= store_->items.size())
        return QVariant();
      text = store_->items[index.row()].text;
    }
    // Converted after the lock is released, so that an inserting thread waits only for the copy.
    return toQ(text);
  }

  // Brings the view up to the store (main thread). Caller holds no lock.
  void catchUp() {
    size_t rows, shown;
    bool reshape;
    {
      std::lock_guard lock(store_->lock);
      rows = store_->items.size();
      shown = store_->shownRows;
      reshape = store_->reshape;
    }
    if (!reshape && rows == shown) return;
    if (!reshape && rows > shown) {
      // With 3 rows shown and 5 stored, rows 3 to 4 are announced. The begin and end calls run
      // without the lock, because they can make the view ask for data(), which takes the same
      // non-recursive mutex and would deadlock.
      beginInsertRows(QModelIndex(), static_cast<int>(shown), static_cast<int>(rows - 1));
      {
        std::lock_guard lock(store_->lock);
        // Set to the count just announced, not to the current size: a thread may have appended
        // since, and those rows wait for the next refresh.
        store_->shownRows = rows;
      }
      endInsertRows();
      return;
    }
    // Reached when rows moved or the store shrank. The size is read afresh inside, so appends made
    // since the first look are included.
    beginResetModel();
    {
      std::lock_guard lock(store_->lock);
      store_->shownRows = store_->items.size();
      store_->reshape = false;
    }
    endResetModel();
  }

 private:
  std::shared_ptr<ListStore> store_;
};

class ListView : public UniformListView {
 public:
  ListView(HWND hwnd, std::shared_ptr<ListStore> store, QWidget* parent)
      : UniformListView(parent), hwnd_(hwnd), store_(store) {
    model_ = new ListModel(store, this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionFromView(); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this] { notifyOwner(hwnd_, LN_ENTER, MPFROMHWND(hwnd_)); });
  }

  ListModel* listModel() { return model_; }

  // The view's selection follows the store (after a reset, or a call that selected).
  void selectionToView() {
    std::vector<int> rows;
    {
      std::lock_guard lock(store_->lock);
      // Rows past shownRows are unknown to the model and would give invalid indexes, so they are
      // left out.
      for (size_t i = 0; i < store_->items.size() && i < store_->shownRows; ++i)
        if (store_->items[i].selected) rows.push_back(static_cast<int>(i));
    }
    // Selecting emits selectionChanged, which would run selectionFromView and notify the owner of
    // a choice that came from the store.
    syncing_ = true;
    QItemSelection sel;
    for (int r : rows) sel.select(model_->index(r), model_->index(r));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) {
      // NoUpdate moves the current item to the first selected row without altering the selection
      // just made.
      selectionModel()->setCurrentIndex(model_->index(rows.front()), QItemSelectionModel::NoUpdate);
    }
    syncing_ = false;
  }

  // The flag has to be read before catchUp clears it. A reset makes the view forget its selection,
  // so it is then restored from the store; after a plain append the view still has it.
  void refresh() {
    bool reset;
    {
      std::lock_guard lock(store_->lock);
      reset = store_->reshape;
    }
    model_->catchUp();
    if (reset) selectionToView();
  }

 protected:
  // A view that is painted shows the store as it is now, whichever thread filled it and
  // whatever loop runs: the coalesced refresh may still be on its way.
  bool viewportEvent(QEvent* e) override {
    if (e->type() == QEvent::Paint && stale()) {
      refresh();
      // The view puts off its layout after a model change; it is done now so that this same paint
      // already draws the new rows.
      executeDelayedItemsLayout();
    }
    return UniformListView::viewportEvent(e);
  }

  // Enter is told to the owner and then left to the windows around the list: in a dialog it
  // presses the default push button. The owner may destroy the list meanwhile; the toolkit
  // passes the key on only while the list lives.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      notifyOwner(hwnd_, LN_ENTER, MPFROMHWND(hwnd_));
      e->ignore();
      return;
    }
    UniformListView::keyPressEvent(e);
  }

 private:
  bool stale() {
    std::lock_guard lock(store_->lock);
    return store_->reshape || store_->shownRows != store_->items.size();
  }

  void selectionFromView() {
    if (syncing_) return;
    QModelIndexList chosen = selectionModel()->selectedIndexes();
    {
      // The selection is rewritten whole: every item is cleared and the chosen ones are marked,
      // passing over rows the store no longer has.
      std::lock_guard lock(store_->lock);
      for (auto& item : store_->items) item.selected = false;
      for (const QModelIndex& i : chosen)
        if (static_cast<size_t>(i.row()) < store_->items.size()) store_->items[i.row()].selected = true;
    }
    // Sent with the lock released, because the owner may answer with LM_QUERYSELECTION, which
    // takes it again.
    notifyOwner(hwnd_, LN_SELECT, MPFROMHWND(hwnd_));
  }

  HWND hwnd_;
  std::shared_ptr<ListStore> store_;
  ListModel* model_ = nullptr;
  bool syncing_ = false;
};

// The exchange returns the old flag, so only the first insert of a burst starts a timer and the
// others share its refresh. The lambdas hold the store by shared pointer but look the view up by
// handle, so a list destroyed during the wait is passed over.
void queueRefresh(HWND hwnd, const std::shared_ptr<ListStore>& store) {
  if (store->refreshQueued.exchange(true)) return;
  postToMain([hwnd, store] {
    QTimer::singleShot(refreshMilliseconds, [hwnd, store] {
      // Cleared before the refresh and not after it: an insert that lands while the refresh runs
      // then queues another one instead of staying undrawn.
      store->refreshQueued = false;
      if (auto* view = widgetAs<ListView>(hwnd)) view->refresh();
    });
  });
}

bool multiple(const Window& w) { return w.style & (LS_MULTIPLESEL | LS_EXTENDEDSEL); }

// In the cases that change the rows the lock is held in an inner block that ends before the view
// is refreshed, because the refresh takes the lock itself. Keep that order when adding a message.
MRESULT EXPENTRY listProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* view = w ? dynamic_cast<ListView*>(w->widget.data()) : nullptr;
  if (!view || !w->listStore) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  ListStore& store = *w->listStore;
  LONG index = indexParam(mp1);
  switch (msg) {
    case LM_INSERTITEM: {
      LONG at;
      {
        std::lock_guard lock(store.lock);
        at = store.insert(index, static_cast<const char*>(PVOIDFROMMP(mp2)));
      }
      view->refresh();
      return MRFROMLONG(at);
    }
    case LM_INSERTMULTITEMS: {
      auto* info = static_cast<PLBOXINFO>(PVOIDFROMMP(mp1));
      auto** texts = static_cast<const char**>(PVOIDFROMMP(mp2));
      if (!info || !texts) return 0;
      {
        std::lock_guard lock(store.lock);
        LONG at = info->lItemIndex;
        for (ULONG i = 0; i < info->ulItemCount; ++i) {
          LONG placed = store.insert(at, texts[i]);
          // A position moves on past each placed text, so the batch keeps its order: from 2, three
          // texts land at 2, 3 and 4. A negative index is a mode and stays the same for the whole
          // batch.
          if (at >= 0) at = placed + 1;
        }
      }
      view->refresh();
      return MRFROMLONG(info->ulItemCount);
    }
    case LM_QUERYITEMCOUNT: {
      std::lock_guard lock(store.lock);
      return MRFROMLONG(store.items.size());
    }
    case LM_DELETEITEM: {
      size_t left;
      {
        std::lock_guard lock(store.lock);
        if (index < 0 || static_cast<size_t>(index) >= store.items.size())
          return MRFROMLONG(store.items.size());
        store.items.erase(store.items.begin() + index);
        // The count alone would not show the change: one deletion and one append from another
        // thread leave it equal while the rows differ.
        store.reshape = true;
        left = store.items.size();
      }
      view->refresh();
      return MRFROMLONG(left);
    }
    case LM_DELETEALL: {
      // The items of a long list go on the release thread, not here.
      auto gone = std::make_unique<std::vector<ListStore::Item>>();
      {
        std::lock_guard lock(store.lock);
        // The swap keeps the lock short: an inserting thread does not have to wait while the
        // strings are freed.
        gone->swap(store.items);
        store.reshape = true;
      }
      view->refresh();
      os::releaseLater(std::move(gone));
      return MRFROMLONG(TRUE);
    }
    case LM_SELECTITEM: {
      bool select = SHORT1FROMMP(mp2) != 0;
      {
        std::lock_guard lock(store.lock);
        if (index == LIT_NONE) {
          for (auto& item : store.items) item.selected = false;
        } else {
          if (index < 0 || static_cast<size_t>(index) >= store.items.size()) return MRFROMLONG(FALSE);
          // In a single-selection list a new choice replaces the old one; taking a selection away
          // touches just the item named.
          if (select && !multiple(*w))
            for (auto& item : store.items) item.selected = false;
          store.items[index].selected = select;
        }
      }
      // Refreshed first, so that the model has a row for the item. The selection is then copied
      // explicitly, since refresh does that only after a reset.
      view->refresh();
      view->selectionToView();
      if (index != LIT_NONE && select) view->scrollTo(view->listModel()->index(index));
      // The view's own signal was suppressed while the selection was copied, so the owner is told
      // here.
      notifyOwner(hwnd, LN_SELECT, MPFROMHWND(hwnd));
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYSELECTION: {
      std::lock_guard lock(store.lock);
      // Passing the last answer back walks through a multiple selection: with rows 1 and 4
      // selected, LIT_FIRST gives 1, then 1 gives 4, and 4 gives LIT_NONE.
      size_t from = index == LIT_FIRST ? 0 : static_cast<size_t>(index) + 1;
      for (size_t i = from; i < store.items.size(); ++i)
        if (store.items[i].selected) return MRFROMLONG(i);
      return MRFROMLONG(static_cast<ULONG>(LIT_NONE));
    }
    case LM_QUERYITEMTEXTLENGTH: {
      std::lock_guard lock(store.lock);
      if (index < 0 || static_cast<size_t>(index) >= store.items.size())
        return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
      return MRFROMLONG(store.items[index].text.size());
    }
    case LM_QUERYITEMTEXT:
    case LM_QUERYITEMTEXTL: {
      // LM_QUERYITEMTEXT packs a 16-bit index and the buffer size into mp1; read as signed, 0xFFFF
      // becomes -1 and is refused. LM_QUERYITEMTEXTL has the full index in mp1 and takes size and
      // buffer from a structure.
      LONG i = msg == LM_QUERYITEMTEXT ? static_cast<SHORT>(SHORT1FROMMP(mp1)) : index;
      ULONG cch = 0;
      char* buffer = nullptr;
      if (msg == LM_QUERYITEMTEXT) {
        cch = SHORT2FROMMP(mp1);
        buffer = static_cast<char*>(PVOIDFROMMP(mp2));
      } else if (auto* q = static_cast<PLBITEMTEXT>(PVOIDFROMMP(mp2))) {
        cch = q->cch;
        buffer = q->pszText;
      }
      std::lock_guard lock(store.lock);
      if (i < 0 || static_cast<size_t>(i) >= store.items.size()) {
        if (buffer && cch) buffer[0] = 0;
        return 0;
      }
      return MRFROMLONG(copyOut(store.items[i].text, buffer, cch));
    }
    case LM_SETITEMTEXT: {
      {
        std::lock_guard lock(store.lock);
        if (index < 0 || static_cast<size_t>(index) >= store.items.size()) return MRFROMLONG(FALSE);
        store.items[index].text = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      }
      // The number of rows is the same, so a repaint is enough: the view asks data() for the new
      // text.
      view->viewport()->update();
      return MRFROMLONG(TRUE);
    }
    case LM_SETITEMHANDLE: {
      std::lock_guard lock(store.lock);
      if (index < 0 || static_cast<size_t>(index) >= store.items.size()) return MRFROMLONG(FALSE);
      store.items[index].handle = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    }
    case LM_QUERYITEMHANDLE: {
      std::lock_guard lock(store.lock);
      if (index < 0 || static_cast<size_t>(index) >= store.items.size()) return 0;
      return MRFROMLONG(store.items[index].handle);
    }
    case LM_SEARCHSTRING: {
      USHORT how = SHORT1FROMMP(mp1);
      LONG start = static_cast<SHORT>(SHORT2FROMMP(mp1));
      const char* wanted = static_cast<const char*>(PVOIDFROMMP(mp2));
      if (!wanted) return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
      // Compared as Unicode, because the second byte of a Shift-JIS character can equal an ASCII
      // letter and a search by bytes could match inside a character.
      QString want = toQ(wanted);
      Qt::CaseSensitivity cs = (how & LSS_CASESENSITIVE) ? Qt::CaseSensitive : Qt::CaseInsensitive;
      std::lock_guard lock(store.lock);
      size_t n = store.items.size();
      size_t first = start == LIT_FIRST ? 0 : static_cast<size_t>(start + 1);
      for (size_t k = 0; k < n; ++k) {
        // The search starts behind the given item and wraps round to end with it: with 4 items and
        // start 2 the order is 3, 0, 1, 2. An empty list never enters the loop, so n is not zero
        // here.
        size_t i = (first + k) % n;
        QString text = toQ(store.items[i].text);
        // The substring flag wins when both are set; with neither, the whole text has to match.
        bool hit = (how & LSS_SUBSTRING)  ? text.contains(want, cs)
                   : (how & LSS_PREFIX) ? text.startsWith(want, cs)
                                        : text.compare(want, cs) == 0;
        if (hit) return MRFROMLONG(i);
      }
      return MRFROMLONG(static_cast<ULONG>(LIT_NONE));
    }
    case LM_SETTOPINDEX:
      // Rows appended by another thread may not be in the model yet, and scrolling needs a valid
      // index.
      view->refresh();
      if (index >= 0) view->scrollTo(view->listModel()->index(index), QAbstractItemView::PositionAtTop);
      return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX: {
      QModelIndex top = view->indexAt(QPoint(1, 1));
      return MRFROMLONG(top.isValid() ? static_cast<ULONG>(top.row()) : static_cast<ULONG>(LIT_NONE));
    }
    case LM_SETITEMHEIGHT:
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      notifyOwner(hwnd, SHORT1FROMMP(mp2) ? LN_SETFOCUS : LN_KILLFOCUS, MPFROMHWND(hwnd));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

// Carries out an insert straight on the store; false means nothing was done and the message still
// has to take the ordinary way to the list's procedure.
bool tryListInsert(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result) {
  if (w.kind != Kind::ListBox || !w.listStore) return false;
  if (msg != LM_INSERTITEM && msg != LM_INSERTMULTITEMS) return false;
  LONG at;
  if (msg == LM_INSERTMULTITEMS) {
    // Many texts at the end under one lock (a worker's batch of lines).
    auto* info = static_cast<PLBOXINFO>(PVOIDFROMMP(mp1));
    auto** texts = static_cast<const char**>(PVOIDFROMMP(mp2));
    // Only batches for the end are taken here; one for a position or in sorted order is left to
    // listProc.
    if (!info || !texts || info->lItemIndex != LIT_END) return false;
    {
      std::lock_guard lock(w.listStore->lock);
      for (ULONG i = 0; i < info->ulItemCount; ++i) w.listStore->insert(LIT_END, texts[i]);
    }
    at = static_cast<LONG>(info->ulItemCount);
  } else {
    std::lock_guard lock(w.listStore->lock);
    at = w.listStore->insert(indexParam(mp1), static_cast<const char*>(PVOIDFROMMP(mp2)));
  }
  // The main thread's own insert is shown at once, as the list's procedure does it.
  if (!isMainThread()) queueRefresh(w.hwnd, w.listStore);
  else if (auto* view = dynamic_cast<ListView*>(w.widget.data())) view->refresh();
  // As in listProc, a batch answers with the number of texts and a single insert with its index.
  result = MRFROMLONG(at);
  return true;
}

// Counts the rows the model has announced, so items still waiting for a refresh are not included.
// listViewText and listViewSelection read through the same model.
ULONG listViewRows(HWND hwnd) {
  auto* view = widgetAs<ListView>(hwnd);
  return view ? static_cast<ULONG>(view->model()->rowCount()) : 0;
}

std::string listViewText(HWND hwnd, ULONG row) {
  auto* view = widgetAs<ListView>(hwnd);
  if (!view || row >= static_cast<ULONG>(view->model()->rowCount())) return "";
  std::string text;
  fromQ(view->model()->index(static_cast<int>(row), 0).data().toString(), text);
  return text;
}

LONG listViewSelection(HWND hwnd) {
  auto* view = widgetAs<ListView>(hwnd);
  if (!view) return LIT_NONE;
  QModelIndexList rows = view->selectionModel()->selectedIndexes();
  return rows.isEmpty() ? static_cast<LONG>(LIT_NONE) : rows.front().row();
}

void registerListBoxClass() {
  ClassDef def;
  def.name = WC_LISTBOX;
  def.kind = Kind::ListBox;
  def.proc = listProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    // The store has to exist before the view, whose model shares it from the start.
    w.listStore = std::make_shared<ListStore>();
    auto* view = new ListView(w.hwnd, w.listStore, parent);
    // Extended selection wins when both style bits are set.
    view->setSelectionMode((w.style & LS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                           : (w.style & LS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy((w.style & LS_HORZSCROLL) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return view;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
