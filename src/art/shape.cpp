/*
 * Represents 2D shapes as trees of immutable nodes that answer one question: how far a point is
 * from the edge, negative inside and positive outside. The static makers create leaf nodes, and
 * the operators and modifiers wrap existing nodes in new ones, sharing subtrees through shared
 * pointers. A distance query runs from the root down to the leaves, with each node adjusting the
 * point on the way in or the distance on the way out. Bounds, regions and the distance-bound flag
 * are worked out once, at construction, from the children.
 */
#include "art/shape.h"

#include <cassert>
#include <utility>

namespace lw::art {

// Base of all tree nodes. Shapes hold nodes through pointers to const, so a node can sit in
// several trees at once and its fields must not change after construction.
class Shape::Node {
 public:
  // Without a separate list, the single region is the bounding box itself.
  explicit Node(const Box& bounds, bool bound = true) : bounds(bounds), bound(bound), regions{bounds} {}
  Node(const Box& bounds, bool bound, std::vector<Box> parts)
      : bounds(bounds), bound(bound), regions(std::move(parts)) {}
  virtual ~Node() = default;
  // Negative inside, zero on the edge, positive outside; the set, offset and invert nodes depend
  // on this sign.
  virtual float Distance(Vec2 p) const = 0;
  Box bounds;
  // Composite nodes pass this on from their children, so it is false only when a FunctionNode is
  // somewhere in the tree.
  bool bound;                // see Shape::IsDistanceBound
  // Boxes that together cover the shape. Two distant circles keep two small boxes here, while
  // `bounds` also spans the gap between them.
  std::vector<Box> regions;  // see Shape::Regions
};

namespace {

using NodePtr = std::shared_ptr<const Shape::Node>;

// Overlapping boxes are kept as they are, so the list grows with each plain union: seven joined
// circles give seven regions.
std::vector<Box> Joined(const std::vector<Box>& a, const std::vector<Box>& b) {
  std::vector<Box> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

std::vector<Box> MapRegions(const std::vector<Box>& in, const std::function<Box(const Box&)>& f) {
  std::vector<Box> out;
  out.reserve(in.size());
  for (const Box& b : in) out.push_back(f(b));
  return out;
}

class CircleNode final : public Shape::Node {
 public:
  CircleNode(Vec2 c, float r) : Node(Box::Around(c, r, r)), c_(c), r_(r) {}
  float Distance(Vec2 p) const override { return Length(p - c_) - r_; }

 private:
  Vec2 c_;
  float r_;
};

class EllipseNode final : public Shape::Node {
 public:
  EllipseNode(Vec2 c, float rx, float ry) : Node(Box::Around(c, rx, ry)), c_(c), rx_(rx), ry_(ry) {}
  float Distance(Vec2 p) const override {
    // First-order estimate: exact on the curve, good enough within a few pixels of it.
    const Vec2 q = p - c_;
    // k0 is 1 on the curve and k1 scales the result to pixels. With radii 10 and 5 and a point 12
    // to the right of the centre, k0 = 1.2 and k1 = 0.12, so the result is 1.2 * 0.2 / 0.12 = 2.
    // Both radii must be non-zero.
    const float k0 = Length({q.x / rx_, q.y / ry_});
    const float k1 = Length({q.x / (rx_ * rx_), q.y / (ry_ * ry_)});
    // Near the centre k1 tends to 0 and the division would fail; the shorter radius is the true
    // depth there.
    if (k1 < 1e-6f) return -std::min(rx_, ry_);
    return k0 * (k0 - 1.f) / k1;
  }

 private:
  Vec2 c_;
  float rx_, ry_;
};

class RoundRectNode final : public Shape::Node {
 public:
  RoundRectNode(const Box& b, const Corners& r) : Node(b), c_(b.Centre()), half_{b.Width() / 2, b.Height() / 2} {
    // A corner cannot be rounder than half the shorter side: a 20 by 10 box asked for radius 8
    // gets 5 and becomes a capsule.
    const float limit = std::min(half_.x, half_.y);
    r_ = {std::min(r.topLeft, limit), std::min(r.topRight, limit), std::min(r.bottomRight, limit),
          std::min(r.bottomLeft, limit)};
  }
  float Distance(Vec2 p) const override {
    const Vec2 q = p - c_;
    // Picks the radius of the quadrant holding the point; y grows downwards, so positive q.y means
    // bottom.
    const float r = q.x > 0 ? (q.y > 0 ? r_.bottomRight : r_.topRight) : (q.y > 0 ? r_.bottomLeft : r_.topLeft);
    // Measures from the centre of the corner's arc. With half size (10, 5), radius 2 and q = (11,
    // 7), d is (3, 4) and the distance 5 - 2 = 3. Inside, the larger of the two negative values
    // takes over: at the centre it is -3, giving -5.
    const Vec2 d{std::abs(q.x) - half_.x + r, std::abs(q.y) - half_.y + r};
    const Vec2 outside{std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return std::min(std::max(d.x, d.y), 0.f) + Length(outside) - r;
  }

 private:
  Vec2 c_;
  Vec2 half_;
  Corners r_;
};

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // Clamping pins points beyond an end to that end, which makes round caps: from (0, 0) to (10,
  // 0), the point (13, 4) is 5 away. A segment of zero length falls back to the distance from `a`,
  // so it draws as a dot.
  const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.f;
  return Length(pa - ba * h);
}

class SegmentNode final : public Shape::Node {
 public:
  SegmentNode(Vec2 a, Vec2 b, float w)
      : Node(Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(w / 2)),
        a_(a),
        b_(b),
        r_(w / 2) {}
  float Distance(Vec2 p) const override { return SegmentDistance(p, a_, b_) - r_; }

 private:
  Vec2 a_, b_;
  float r_;
};

Box BoundsOf(const std::vector<Vec2>& pts) {
  // Starts at the first point so that the origin is not pulled into the box; the list must not be
  // empty.
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Vec2& v : pts) b = b.United({v.x, v.y, v.x, v.y});
  return b;
}

class PolygonNode final : public Shape::Node {
 public:
  explicit PolygonNode(std::vector<Vec2> pts) : Node(BoundsOf(pts)) {
    const std::size_t n = pts.size();
    edges_.reserve(n);
    // `j` trails `i` by one and starts at the last point, which closes the outline without
    // repeating a corner.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const Vec2 e = pts[j] - pts[i];
      const float len2 = Dot(e, e);
      // Repeated points make a zero-length edge; an inverse of 0 makes Distance measure to the
      // point instead of dividing by zero.
      edges_.push_back({pts[i], pts[j], e, len2 > 0 ? 1.f / len2 : 0.f});
    }
  }
  float Distance(Vec2 p) const override {
    // Compares squared lengths and takes a single root at the end.
    float d2 = std::numeric_limits<float>::max();
    // Toggled at each crossing, so areas covered twice by the outline count as outside. The strict
    // comparison in the crossing test assigns a corner at the ray's height to one side, so two
    // edges meeting there are not miscounted, and horizontal edges are skipped.
    bool inside = false;
    for (const Edge& edge : edges_) {
      const Vec2 w = p - edge.a;
      const float h = Clamp01(Dot(w, edge.e) * edge.invLength2);
      const Vec2 b = w - edge.e * h;
      d2 = std::min(d2, Dot(b, b));
      // Crossing count of a ray towards +x.
      if ((edge.a.y > p.y) != (edge.b.y > p.y) &&
          p.x < edge.a.x + (p.y - edge.a.y) * edge.e.x / (edge.e.y != 0.f ? edge.e.y : 1e-9f))
        inside = !inside;
    }
    return inside ? -std::sqrt(d2) : std::sqrt(d2);
  }

 private:
  struct Edge {
    Vec2 a;
    Vec2 b;
    Vec2 e;  // b - a
    float invLength2;
  };
  std::vector<Edge> edges_;
};

class ArcNode final : public Shape::Node {
 public:
  // `radius` runs along the middle of the stroke. The bounds take in the whole ring, even for a
  // short arc.
  ArcNode(Vec2 c, float radius, float from, float to, float w)
      : Node(Box::Around(c, radius + w / 2, radius + w / 2)), c_(c), radius_(radius), r_(w / 2) {
    from_ = Radians(from);
    span_ = Radians(to - from);
    // A backwards arc is turned round so that the span is positive: from 90 to 0 degrees becomes a
    // start of 0 and a span of 90.
    if (span_ < 0) {
      from_ += span_;
      span_ = -span_;
    }
    // Centres of the round caps, computed once for use in Distance.
    a_ = c + Vec2{std::cos(from_), std::sin(from_)} * radius;
    b_ = c + Vec2{std::cos(from_ + span_), std::sin(from_ + span_)} * radius;
  }
  float Distance(Vec2 p) const override {
    const Vec2 q = p - c_;
    float angle = std::atan2(q.y, q.x) - from_;
    // Wraps the angle into 0 to a full turn, so arcs may cross the zero direction. For an arc from
    // 350 to 370 degrees, a point at 5 gives -345, which wraps to 15 and lies within the span of
    // 20.
    angle -= 2 * kPi * std::floor(angle / (2 * kPi));
    if (angle <= span_) return std::abs(Length(q) - radius_) - r_;
    return std::min(Length(p - a_), Length(p - b_)) - r_;
  }

 private:
  Vec2 c_;
  float radius_, r_, from_ = 0, span_ = 0;
  Vec2 a_, b_;
};

class FunctionNode final : public Shape::Node {
 public:
  // Passes false because an arbitrary function makes no promise about how its values relate to
  // real distance.
  FunctionNode(const Box& b, std::function<float(Vec2)> f) : Node(b, false), f_(std::move(f)) {}
  float Distance(Vec2 p) const override { return f_(p); }

 private:
  std::function<float(Vec2)> f_;
};

enum class SetOp { Union, Intersection, Difference };

class SetNode final : public Shape::Node {
 public:
  // The base class is initialised before the members, so *a and *b are still valid there; the
  // pointers are moved only afterwards.
  SetNode(NodePtr a, NodePtr b, SetOp op, float blend)
      : Node(BoundsFor(*a, *b, op, blend), a->bound && b->bound, RegionsFor(*a, *b, op, blend)),
        a_(std::move(a)),
        b_(std::move(b)),
        op_(op),
        k_(blend) {}
  float Distance(Vec2 p) const override {
    const float da = a_->Distance(p);
    switch (op_) {
      case SetOp::Union: {
        const float db = b_->Distance(p);
        if (k_ <= 0) return std::min(da, db);
        // Widens the join where both distances are close. With k_ = 4 and both at 1, h is 1 and
        // the result 0; at 1 and 3, h is 0.5 and the result 0.75. Once they differ by 4 or more,
        // this is a plain minimum.
        const float h = std::max(k_ - std::abs(da - db), 0.f) / k_;
        return std::min(da, db) - h * h * k_ * 0.25f;
      }
      case SetOp::Intersection:
        return std::max(da, b_->Distance(p));
      case SetOp::Difference:
        // Negating b swaps its inside and outside, so this is the intersection with everything
        // that b does not cover.
        return std::max(da, -b_->Distance(p));
    }
    return da;
  }

 private:
  static std::vector<Box> RegionsFor(const Node& a, const Node& b, SetOp op, float blend) {
    // A plain union adds nothing between its parts, so their boxes can stay separate. Blending
    // fills the space between them and needs one common box.
    if (op == SetOp::Union && blend <= 0) return Joined(a.regions, b.regions);
    if (op == SetOp::Difference) return a.regions;
    return {BoundsFor(a, b, op, blend)};
  }
  static Box BoundsFor(const Node& a, const Node& b, SetOp op, float blend) {
    switch (op) {
      case SetOp::Union:
        // Leaves ample room, as blending lowers the distance by at most a quarter of `blend`.
        return a.bounds.United(b.bounds).Grown(blend);
      case SetOp::Intersection:
        return a.bounds.Intersected(b.bounds);
      case SetOp::Difference:
        return a.bounds;
    }
    return a.bounds;
  }
  NodePtr a_, b_;
  SetOp op_;
  float k_;
};

class OffsetNode final : public Shape::Node {
 public:
  // A band lies half on each side of the edge, so its boxes grow by half the width. A negative
  // offset shrinks the shape but leaves the boxes as they were, which still cover it.
  OffsetNode(NodePtr inner, float by, bool band)
      : Node(inner->bounds.Grown(band ? by / 2 : std::max(by, 0.f)), inner->bound,
             MapRegions(inner->regions, [&](const Box& b) { return b.Grown(band ? by / 2 : std::max(by, 0.f)); })),
        inner_(std::move(inner)),
        by_(by),
        band_(band) {}
  float Distance(Vec2 p) const override {
    const float d = inner_->Distance(p);
    // For a band of 2, a point on the old edge gets -1 and a point 1 away gets 0.
    return band_ ? std::abs(d) - by_ / 2 : d - by_;
  }

 private:
  NodePtr inner_;
  float by_;
  bool band_;
};

class InvertNode final : public Shape::Node {
 public:
  // The area outside the inner shape is now filled, so no finite box can hold it.
  explicit InvertNode(NodePtr inner) : Node(Box::Everything(), inner->bound), inner_(std::move(inner)) {}
  float Distance(Vec2 p) const override { return -inner_->Distance(p); }

 private:
  NodePtr inner_;
};

// Maps the drawing point into the inner shape's frame: rotation and uniform scale about a pivot,
// then a move.
class TransformNode final : public Shape::Node {
 public:
  // A pure move keeps the separate regions; turning or scaling reduces them to one box around the
  // whole.
  TransformNode(NodePtr inner, Vec2 pivot, float radians, float scale, Vec2 move)
      : Node(BoundsFor(*inner, pivot, radians, scale, move), inner->bound,
             radians == 0.f && scale == 1.f ? MapRegions(inner->regions, [&](const Box& b) { return b.Moved(move); })
                                            : std::vector<Box>{BoundsFor(*inner, pivot, radians, scale, move)}),
        inner_(std::move(inner)),
        pivot_(pivot),
        radians_(radians),
        scale_(scale),
        move_(move) {}
  float Distance(Vec2 p) const override {
    // Undoes the steps in reverse order: move first, then scale and rotation about the pivot. The
    // scale must be positive, because 0 cannot be undone and a negative one would flip the sign of
    // the result.
    const Vec2 local = Rotated((p - move_ - pivot_) / scale_, -radians_) + pivot_;
    // Brings the distance back to drawing units. A circle of radius 5 doubled about its centre,
    // asked at 14, looks up 7, gets 2 and returns 4.
    return inner_->Distance(local) * scale_;
  }

 private:
  static Box BoundsFor(const Node& inner, Vec2 pivot, float radians, float scale, Vec2 move) {
    const Box& b = inner.bounds;
    // All four corners are needed, since after a turn any of them can be the extreme one.
    const Vec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    Box out{};
    for (int i = 0; i < 4; ++i) {
      const Vec2 q = Rotated(corners[i] - pivot, radians) * scale + pivot + move;
      out = i == 0 ? Box{q.x, q.y, q.x, q.y} : out.United({q.x, q.y, q.x, q.y});
    }
    return out;
  }
  NodePtr inner_;
  Vec2 pivot_;
  float radians_, scale_;
  Vec2 move_;
};

class MirrorNode final : public Shape::Node {
 public:
  MirrorNode(NodePtr inner, float axis)
      : Node(Box{std::min(inner->bounds.x0, 2 * axis - inner->bounds.x1), inner->bounds.y0,
                 std::max(inner->bounds.x1, 2 * axis - inner->bounds.x0), inner->bounds.y1},
             inner->bound,
             Joined(inner->regions, MapRegions(inner->regions,
                                               [&](const Box& b) {
                                                 return Box{2 * axis - b.x1, b.y0, 2 * axis - b.x0, b.y1};
                                               }))),
        inner_(std::move(inner)),
        axis_(axis) {}
  // Folds the right side onto the left: with the axis at 10, x = 13 reads the inner shape at 7.
  // The inner shape is therefore drawn left of the axis, and what it has on the right is not
  // sampled.
  float Distance(Vec2 p) const override { return inner_->Distance({axis_ - std::abs(p.x - axis_), p.y}); }

 private:
  NodePtr inner_;
  float axis_;
};

class RepeatNode final : public Shape::Node {
 public:
  RepeatNode(NodePtr inner, Vec2 period, Vec2 origin)
      : Node(Box::Everything(), inner->bound), inner_(std::move(inner)), period_(period), origin_(origin) {}
  float Distance(Vec2 p) const override {
    const Vec2 q = p - origin_;
    // Moves the point to the copy nearest the origin: with a period of 20, an offset of 33 rounds
    // to 2 periods and becomes -7. Just one copy is asked, so the inner shape should fit within
    // half a period of the origin. Both periods must be non-zero.
    const Vec2 cell{q.x - period_.x * std::round(q.x / period_.x), q.y - period_.y * std::round(q.y / period_.y)};
    return inner_->Distance(cell + origin_);
  }

 private:
  NodePtr inner_;
  Vec2 period_, origin_;
};

// Samples the inner distance on a grid once, then answers from it by interpolation, which pays off
// for deep trees queried many times. Details smaller than a cell may be lost.
class CachedNode final : public Shape::Node {
 public:
  CachedNode(NodePtr inner, const Box& area, float cell)
      : Node(inner->bounds, inner->bound, inner->regions), inner_(std::move(inner)), cell_(cell) {
    x0_ = area.x0;
    y0_ = area.y0;
    // The extra two give each point of the area a neighbour to the right and below: 10 wide with
    // cells of 2 makes 7 columns, at 0 to 12. `cell` must be positive.
    w_ = static_cast<int>(std::ceil(area.Width() / cell)) + 2;
    h_ = static_cast<int>(std::ceil(area.Height() / cell)) + 2;
    grid_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i)
        grid_[Cell(i, j)] = inner_->Distance({x0_ + static_cast<float>(i) * cell, y0_ + static_cast<float>(j) * cell});
  }
  float Distance(Vec2 p) const override {
    const float fx = (p.x - x0_) / cell_;
    const float fy = (p.y - y0_) / cell_;
    // Written as a negation so that a NaN coordinate also goes to the inner shape and is not cast
    // to int.
    if (!(fx >= 0.f && fy >= 0.f)) return inner_->Distance(p);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // Interpolation reads one column and one row ahead, so the last ones cannot start a cell;
    // points out there get the exact answer.
    if (ix >= w_ - 1 || iy >= h_ - 1) return inner_->Distance(p);
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    // Rows lie one after another, so g[1] is the sample to the right and g[w_] the one below.
    const float* g = &grid_[Cell(ix, iy)];
    return Lerp(Lerp(g[0], g[1], tx), Lerp(g[w_], g[w_ + 1], tx), ty);
  }

 private:
  std::size_t Cell(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(i);
  }
  NodePtr inner_;
  float cell_;
  float x0_ = 0, y0_ = 0;
  int w_ = 0, h_ = 0;
  std::vector<float> grid_;
};

}  // namespace

Shape Shape::Circle(Vec2 centre, float radius) { return Shape(std::make_shared<CircleNode>(centre, radius)); }
Shape Shape::Ellipse(Vec2 centre, float rx, float ry) { return Shape(std::make_shared<EllipseNode>(centre, rx, ry)); }
Shape Shape::Rect(const Box& box, float radius) { return RoundRect(box, Corners::All(radius)); }
Shape Shape::RoundRect(const Box& box, const Corners& radii) {
  return Shape(std::make_shared<RoundRectNode>(box, radii));
}
Shape Shape::Segment(Vec2 a, Vec2 b, float width) { return Shape(std::make_shared<SegmentNode>(a, b, width)); }
Shape Shape::Polygon(std::vector<Vec2> points) {
  // A precondition for callers: the assert vanishes in builds with NDEBUG, and PolygonNode reads
  // the first point unconditionally.
  assert(points.size() >= 3);
  return Shape(std::make_shared<PolygonNode>(std::move(points)));
}
Shape Shape::Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width) {
  return Shape(std::make_shared<ArcNode>(centre, radius, fromDegrees, toDegrees, width));
}
Shape Shape::Star(Vec2 centre, int points, float outer, float inner, float rotationDegrees) {
  std::vector<Vec2> v;
  v.reserve(static_cast<std::size_t>(points) * 2);
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up and alternates outer and inner corners: 5 points give 10 corners, 36
    // degrees apart.
    const float angle = Radians(rotationDegrees - 90.f) + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return Polygon(std::move(v));
}
Shape Shape::FromFunction(const Box& bounds, std::function<float(Vec2)> distance) {
  return Shape(std::make_shared<FunctionNode>(bounds, std::move(distance)));
}

// Both operands are shared, not copied, so combining shapes is cheap however large their trees
// are.
Shape Shape::operator|(const Shape& other) const {
  return Shape(std::make_shared<SetNode>(node_, other.node_, SetOp::Union, 0.f));
}
Shape Shape::operator&(const Shape& other) const {
  return Shape(std::make_shared<SetNode>(node_, other.node_, SetOp::Intersection, 0.f));
}
Shape Shape::operator-(const Shape& other) const {
  return Shape(std::make_shared<SetNode>(node_, other.node_, SetOp::Difference, 0.f));
}
// A blend of 0 or less gives the same result as operator|.
Shape Shape::SmoothUnion(const Shape& other, float blend) const {
  return Shape(std::make_shared<SetNode>(node_, other.node_, SetOp::Union, blend));
}
Shape Shape::Grown(float by) const { return Shape(std::make_shared<OffsetNode>(node_, by, false)); }
Shape Shape::Outline(float width) const { return Shape(std::make_shared<OffsetNode>(node_, width, true)); }
Shape Shape::Inverted() const { return Shape(std::make_shared<InvertNode>(node_)); }
Shape Shape::Moved(Vec2 by) const { return Shape(std::make_shared<TransformNode>(node_, Vec2{}, 0.f, 1.f, by)); }
Shape Shape::Rotated(float degrees, Vec2 pivot) const {
  return Shape(std::make_shared<TransformNode>(node_, pivot, Radians(degrees), 1.f, Vec2{}));
}
Shape Shape::Scaled(float factor, Vec2 pivot) const {
  return Shape(std::make_shared<TransformNode>(node_, pivot, 0.f, factor, Vec2{}));
}
Shape Shape::MirroredX(float axis) const { return Shape(std::make_shared<MirrorNode>(node_, axis)); }
Shape Shape::Repeated(Vec2 period, Vec2 origin) const {
  return Shape(std::make_shared<RepeatNode>(node_, period, origin));
}

Shape Shape::Cached(const Box& area, float cell) const {
  return Shape(std::make_shared<CachedNode>(node_, area, cell));
}

float Shape::Distance(Vec2 p) const { return node_->Distance(p); }
// The reference points into the node and stays valid while some shape still holds it; the same
// goes for Regions.
const Box& Shape::Bounds() const { return node_->bounds; }
bool Shape::IsDistanceBound() const { return node_->bound; }
const std::vector<Box>& Shape::Regions() const { return node_->regions; }

}  // namespace lw::art
