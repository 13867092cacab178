/*
 * Shows a one-column list whose rows all have the same height, so that positions are calculated
 * instead of stored per row. The height is measured from the first row and kept, and the vertical
 * bar's value times that height gives the pixel offset used for hit tests, painting and selection.
 * The content width is learned from the rows as they are painted, and a wider one leads to a later
 * update of the scroll ranges. A reset or a change of font or style drops both measurements.
 */
#include "platform/pm/uniformlistview.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace pm {
namespace detail {

// Vertically the view scrolls by rows, as a list box does: its scroll bar counts rows and the
// top row is always whole.
UniformListView::UniformListView(QWidget* parent) : QAbstractItemView(parent) {
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
}

int UniformListView::visibleRows() const {
  // Counts whole rows only: a height of 105 with rows of 20 gives 5. It is at least 1, so that
  // paging moves even in a very low view.
  return std::max(1, viewport()->height() / rowHeight());
}

int UniformListView::rows() const {
  return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformListView::indexOfRow(int row) const {
  return model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

int UniformListView::rowHeight() const {
  // Zero means not yet measured. While the model is empty the font's height is returned but not
  // kept, so the real height is measured once a first row exists.
  if (rowHeight_ > 0) return rowHeight_;
  const QModelIndex first = indexOfRow(0);
  if (first.isValid()) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    rowHeight_ = itemDelegateForIndex(first)->sizeHint(option, first).height();
  }
  return rowHeight_ > 0 ? rowHeight_ : std::max(1, fontMetrics().height());
}

int UniformListView::rowAt(int y) const {
  const long long at = (long long)y + verticalOffset();
  const int h = rowHeight();
  // Rounds down for negative positions, where plain division would round towards zero. With rows
  // of 20, -1 gives row -1 and not row 0, so a point above the first row does not hit it.
  return int(at < 0 ? (at - h + 1) / h : at / h);
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex()) return QRect();
  const int h = rowHeight();
  // As wide as the view, or as the widest row when that is wider.
  return QRect(-horizontalOffset(), index.row() * h - verticalOffset(),
               std::max(contentWidth_, viewport()->width()), h);
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int shown = visibleRows();
  QScrollBar* bar = verticalScrollBar();
  int top = bar->value();
  switch (hint) {
    case PositionAtTop: top = row; break;
    // With row 10 and 5 rows shown, the top becomes 6 here and 8 for the centre. A top outside the
    // range needs no check, since the scroll bar limits the value it is given.
    case PositionAtBottom: top = row - shown + 1; break;
    case PositionAtCenter: top = row - (shown - 1) / 2; break;
    case EnsureVisible:
      if (row < top) top = row;
      else if (row >= top + shown) top = row - shown + 1;
      break;
  }
  bar->setValue(top);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
  const int row = rowAt(point.y());
  if (row < 0 || row >= rows()) return QModelIndex();
  return indexOfRow(row);
}

void UniformListView::reset() {
  QAbstractItemView::reset();
  // Both measurements belong to the old contents and must go before updateGeometries, which
  // calculates the ranges from them.
  rowHeight_ = 0;
  contentWidth_ = 0;
  updateGeometries();
  viewport()->update();
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int n = rows();
  if (n == 0) return QModelIndex();
  const QModelIndex current = currentIndex();
  // Without a current row, any movement key starts at the first one.
  if (!current.isValid()) return indexOfRow(0);
  const int page = visibleRows();
  int row = current.row();
  switch (action) {
    case MoveUp:
    case MovePrevious: row -= 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = n - 1; break;
    case MoveLeft:
    case MoveRight: break;
  }
  // Movement stops at the ends: a page of 5 up from row 3 gives -2, which becomes row 0.
  return indexOfRow(std::clamp(row, 0, n - 1));
}

int UniformListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int UniformListView::verticalOffset() const {
  return verticalScrollBar()->value() * rowHeight();
}

void UniformListView::scrollContentsBy(int dx, int dy) {
  // The bar reports its change in rows, while the base class expects pixels.
  QAbstractItemView::scrollContentsBy(dx, dy * rowHeight());
}

void UniformListView::setSelection(const QRect& rect,
                                   QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  const int n = rows();
  const QRect area = rect.normalized();
  // A rectangle may reach past either end of the list, so both rows are limited to existing ones.
  // If none is left, the selection stays empty but is still passed on, so that a command that
  // clears takes effect.
  const int first = std::max(0, rowAt(area.top()));
  const int last = std::min(n - 1, rowAt(area.bottom()));
  QItemSelection selection;
  if (first <= last) selection.select(indexOfRow(first), indexOfRow(last));
  selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect shown = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (range.parent() != rootIndex()) continue;
    const QRect top = visualRect(indexOfRow(range.top()));
    const QRect bottom = visualRect(indexOfRow(range.bottom()));
    // The rows of a range are adjacent and equally wide, so uniting the first and last covers
    // those between. The visible part is cut out of the result.
    region += top.united(bottom).intersected(shown);
  }
  return region;
}

void UniformListView::updateGeometries() {
  // Cleared first, so that an update already waiting on the timer finds nothing left to do.
  geometriesDue_ = false;
  const int shown = visibleRows();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setSingleStep(1);
  vertical->setPageStep(shown);
  // The last value puts the final row at the bottom: 100 rows with 5 shown scroll from 0 to 95. A
  // list that fits gets a range of 0.
  vertical->setRange(0, std::max(0, rows() - shown));
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
  horizontal->setPageStep(width);
  horizontal->setRange(0, std::max(0, contentWidth_ - width));
  QAbstractItemView::updateGeometries();
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  if (parent != rootIndex()) return;
  updateGeometries();
  // Only rows that reach into the view need painting.
  if (verticalScrollBar()->value() + visibleRows() >= start) viewport()->update();
}

void UniformListView::paintEvent(QPaintEvent* event) {
  const int n = rows();
  if (n == 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The same option object serves every row, so its state is restored from this copy each time.
  // Otherwise one row's selection or focus would carry over to the next.
  const QStyle::State state = option.state;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  // Measuring costs a size hint per painted row, and is skipped when the horizontal bar can never
  // show.
  const bool measure = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  QItemSelectionModel* selections = selectionModel();
  const QRect area = event->rect();
  // Only rows touching the exposed area are visited, so the cost depends on the view and not on
  // the length of the list.
  const int first = std::max(0, rowAt(area.top()));
  const int last = std::min(n - 1, rowAt(area.bottom()));
  int widest = contentWidth_;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = indexOfRow(row);
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    if (measure) widest = std::max(widest, delegate->sizeHint(option, index).width());
    option.rect = visualRect(index);
    option.state = state;
    if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (!(model()->flags(index) & Qt::ItemIsEnabled)) option.state &= ~QStyle::State_Enabled;
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    delegate->paint(&painter, option, index);
  }
  // A wider row widens the scroll range, after this paint.
  if (widest > contentWidth_) {
    contentWidth_ = widest;
    if (!geometriesDue_) {
      geometriesDue_ = true;
      // Changing the scroll bars can alter the layout while the painter is active, so this waits
      // for the event loop. The flag joins several paints into one update, and giving this as
      // context drops the call if the view is destroyed first.
      QTimer::singleShot(0, this, [this] {
        if (geometriesDue_) updateGeometries();
      });
    }
  }
}

void UniformListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // The new font or style may give other sizes, so the measurements are dropped before the
    // ranges are calculated again.
    rowHeight_ = 0;
    contentWidth_ = 0;
    updateGeometries();
  }
  QAbstractItemView::changeEvent(event);
}

}  // namespace detail
}  // namespace pm
