// IPoint: a position in the window system's coordinates (pixels, origin at the bottom left,
// y upwards). Values are kept as given; negative ones pass through unchanged.
#pragma once

class IPoint {
 public:
  typedef long Coord;

  IPoint(Coord x = 0, Coord y = 0) : x_(x), y_(y) {}

  Coord x() const { return x_; }
  Coord y() const { return y_; }
  IPoint& setX(Coord x) { x_ = x; return *this; }
  IPoint& setY(Coord y) { y_ = y; return *this; }

  IPoint& operator+=(const IPoint& other) { x_ += other.x_; y_ += other.y_; return *this; }
  IPoint& operator-=(const IPoint& other) { x_ -= other.x_; y_ -= other.y_; return *this; }
  friend IPoint operator+(IPoint a, const IPoint& b) { return a += b; }
  friend IPoint operator-(IPoint a, const IPoint& b) { return a -= b; }
  friend bool operator==(const IPoint& a, const IPoint& b) { return a.x_ == b.x_ && a.y_ == b.y_; }
  friend bool operator!=(const IPoint& a, const IPoint& b) { return !(a == b); }

 private:
  Coord x_;
  Coord y_;
};
