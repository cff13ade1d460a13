#pragma once
// Points, rectangles and 2D affine matrices in stage pixels (y down, angles clockwise).
#include <algorithm>
#include <cmath>
#include <limits>

namespace stage {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool empty() const { return w <= 0 && h <= 0; }
  bool contains(Point p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  // True when the two rectangles share any point (edges touching count, as the overlap test
  // wants). An empty box, the bounds of a picture with nothing in it, overlaps nothing.
  bool intersects(const Rect& o) const {
    if (empty() || o.empty()) return false;
    return !(o.x > right() || o.right() < x || o.y > bottom() || o.bottom() < y);
  }
  Rect united(const Rect& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
};

// A clockwise turn in degrees, as its cosine and sine: worked out once for a turn that is used
// again and again (a timeline's frames).
struct CosSin {
  double cs = 1, sn = 0;
  static CosSin of(double degrees) {
    double r = degrees * M_PI / 180.0;
    return {std::cos(r), std::sin(r)};
  }
};

// Affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Translation, clockwise rotation in degrees, then scale: the transform of a display object.
  static Matrix compose(double x, double y, double rotation_deg, double sx, double sy) {
    return compose(x, y, CosSin::of(rotation_deg), sx, sy);
  }
  static Matrix compose(double x, double y, CosSin t, double sx, double sy) {
    return {t.cs * sx, t.sn * sx, -t.sn * sy, t.cs * sy, x, y};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o : apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double determinant() const { return a * d - b * c; }
  Matrix inverted() const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned box around the transformed rectangle.
  Rect map_rect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
  // How much the matrix enlarges lengths, on its larger axis (used to pick raster sizes).
  double max_scale() const { return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)); }
};

}  // namespace stage
