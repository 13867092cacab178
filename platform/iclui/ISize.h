// ISize: a width and a height in pixels. Values are kept as given, negative ones included
// (the settings keep -1 for "not stored").
#pragma once

class ISize {
 public:
  typedef long Coord;

  ISize(Coord width = 0, Coord height = 0) : width_(width), height_(height) {}

  Coord width() const { return width_; }
  Coord height() const { return height_; }
  ISize& setWidth(Coord width) { width_ = width; return *this; }
  ISize& setHeight(Coord height) { height_ = height; return *this; }

  friend bool operator==(const ISize& a, const ISize& b) {
    return a.width_ == b.width_ && a.height_ == b.height_;
  }
  friend bool operator!=(const ISize& a, const ISize& b) { return !(a == b); }

 private:
  Coord width_;
  Coord height_;
};
