// IRectangle: an origin (bottom-left corner) and the corner opposite it, in the window
// system's coordinates. The maximum corner is exclusive: IRectangle(IPoint(0, 0), IPoint(23, 23))
// is 23 x 23 pixels. Nothing is normalised, so a rectangle built from an origin and a size gives
// back exactly that origin and size, also for negative values.
#pragma once

#include "platform/iclui/IPoint.h"
#include "platform/iclui/ISize.h"

class IRectangle {
 public:
  typedef long Coord;

  IRectangle() : x1_(0), y1_(0), x2_(0), y2_(0) {}
  IRectangle(Coord x1, Coord y1, Coord x2, Coord y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
  IRectangle(const IPoint& origin, const ISize& size)
      : x1_(origin.x()), y1_(origin.y()),
        x2_(origin.x() + size.width()), y2_(origin.y() + size.height()) {}
  IRectangle(const IPoint& minimum, const IPoint& maximum)
      : x1_(minimum.x()), y1_(minimum.y()), x2_(maximum.x()), y2_(maximum.y()) {}
  explicit IRectangle(const ISize& size) : x1_(0), y1_(0), x2_(size.width()), y2_(size.height()) {}

  Coord minX() const { return x1_; }
  Coord minY() const { return y1_; }
  Coord maxX() const { return x2_; }
  Coord maxY() const { return y2_; }
  Coord left() const { return x1_; }
  Coord bottom() const { return y1_; }
  Coord right() const { return x2_; }
  Coord top() const { return y2_; }
  Coord width() const { return x2_ - x1_; }
  Coord height() const { return y2_ - y1_; }

  IPoint bottomLeft() const { return IPoint(x1_, y1_); }
  IPoint minXMinY() const { return bottomLeft(); }
  IPoint topRight() const { return IPoint(x2_, y2_); }
  IPoint maxXMaxY() const { return topRight(); }
  IPoint position() const { return bottomLeft(); }
  ISize size() const { return ISize(width(), height()); }
  bool isEmpty() const { return width() <= 0 || height() <= 0; }
  bool contains(const IPoint& p) const {
    return p.x() >= x1_ && p.x() < x2_ && p.y() >= y1_ && p.y() < y2_;
  }

  // Keeps the size.
  IRectangle& moveTo(const IPoint& origin) {
    Coord w = width(), h = height();
    x1_ = origin.x(); y1_ = origin.y(); x2_ = x1_ + w; y2_ = y1_ + h;
    return *this;
  }
  // Keeps the origin.
  IRectangle& sizeTo(const ISize& size) {
    x2_ = x1_ + size.width(); y2_ = y1_ + size.height();
    return *this;
  }

  friend bool operator==(const IRectangle& a, const IRectangle& b) {
    return a.x1_ == b.x1_ && a.y1_ == b.y1_ && a.x2_ == b.x2_ && a.y2_ == b.y2_;
  }
  friend bool operator!=(const IRectangle& a, const IRectangle& b) { return !(a == b); }

 private:
  Coord x1_, y1_, x2_, y2_;
};
