// Shapes as signed distance fields: negative inside, positive outside, in the units of the
// coordinates they are drawn in. Distances give antialiased edges, outlines, soft shadows and
// clipping from one description, and shapes combine with set operations.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "art/geometry.h"

namespace lw::art {

// Corner radii of a rounded box, clockwise from the top left.
struct Corners {
  float topLeft = 0.f;
  float topRight = 0.f;
  float bottomRight = 0.f;
  float bottomLeft = 0.f;
  static Corners All(float r) { return {r, r, r, r}; }
  static Corners TopBottom(float top, float bottom) { return {top, top, bottom, bottom}; }
};

class Shape {
 public:
  class Node;

  static Shape Circle(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, float rx, float ry);
  static Shape Rect(const Box& box, float radius = 0.f);
  static Shape RoundRect(const Box& box, const Corners& radii);
  // A line with round caps.
  static Shape Segment(Vec2 a, Vec2 b, float width);
  // Corners in either winding order.
  static Shape Polygon(std::vector<Vec2> points);
  // Part of a ring with round caps; angles in degrees, 0 towards +x and 90 towards +y (down).
  static Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);
  static Shape Star(Vec2 centre, int points, float outer, float inner, float rotationDegrees = 0.f);
  // A distance-like function: only its sign and its value near zero matter for drawing.
  static Shape FromFunction(const Box& bounds, std::function<float(Vec2)> distance);

  Shape operator|(const Shape& other) const;  // union
  Shape operator&(const Shape& other) const;  // intersection
  Shape operator-(const Shape& other) const;  // difference
  Shape SmoothUnion(const Shape& other, float blend) const;
  Shape Grown(float by) const;       // negative shrinks
  Shape Outline(float width) const;  // a band of this width centred on the edge
  Shape Inverted() const;
  Shape Moved(Vec2 by) const;
  Shape Rotated(float degrees, Vec2 pivot) const;
  Shape Scaled(float factor, Vec2 pivot) const;
  // Mirrors the half x < axis onto the other side: symmetric shapes are drawn once.
  Shape MirroredX(float axis) const;
  // Repeats the part of the shape within one cell around `origin` over the whole plane.
  Shape Repeated(Vec2 period, Vec2 origin = {}) const;
  // Samples the distance once on a grid over `area` and interpolates afterwards: for a costly
  // shape that is drawn, clipped to and outlined many times. Distances are smooth near an edge,
  // so cells of a couple of pixels lose nothing visible.
  Shape Cached(const Box& area, float cell = 1.f) const;

  float Distance(Vec2 p) const;
  const Box& Bounds() const;
  // True when |Distance| never exceeds about twice the true distance to the edge, so that a
  // painter may skip that far ahead; false for shapes made from arbitrary functions.
  bool IsDistanceBound() const;
  // Boxes that together hold the shape, fewer and tighter than the bounds when it is made of
  // separate pieces (a pair of mirrored lamps): painting visits only these.
  const std::vector<Box>& Regions() const;

 private:
  explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  std::shared_ptr<const Node> node_;
};

}  // namespace lw::art
