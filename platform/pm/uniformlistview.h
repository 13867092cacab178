// Inside the window system: a one-column list view whose rows all have the height of the first,
// laid out by arithmetic. Rows appended at the end cost only a new scroll range, never a pass
// over the rows already there, so a list of millions of rows fills and scrolls at the speed of
// the rows it shows.
#pragma once

#include <QAbstractItemView>

namespace pm {
namespace detail {

class UniformListView : public QAbstractItemView {
 public:
  explicit UniformListView(QWidget* parent);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void reset() override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int rows() const;
  // The first row's height (the font's line while there is none).
  int rowHeight() const;
  // The rows that fit in the view whole (at least one).
  int visibleRows() const;
  // The row at a viewport y, unbounded.
  int rowAt(int y) const;
  QModelIndex indexOfRow(int row) const;

  mutable int rowHeight_ = 0;  // 0: to be measured
  int contentWidth_ = 0;       // the widest row painted so far
  bool geometriesDue_ = false;
};

}  // namespace detail
}  // namespace pm
