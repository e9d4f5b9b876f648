// A floating-point RGBA picture that shapes are painted onto with antialiased edges, then turned
// into the straight-alpha RGBA8 pixels of a sprite.
#pragma once

#include <cstdint>
#include <vector>

#include "art/colour.h"
#include "art/paint.h"
#include "art/shape.h"

namespace lw::art {

struct FillStyle {
  // Width in pixels over which the edge fades: 1 is a crisp antialiased edge, more is a blur.
  float softness = 1.f;
  float opacity = 1.f;
  // When set, only the part inside the clip is painted. Non-owning; must outlive the call.
  const Shape* clip = nullptr;
  // Removes what is under the shape instead of painting on it (the paint's alpha is the amount).
  bool erase = false;
};

class Canvas {
 public:
  Canvas(int width, int height);
  // Only rows [firstRow, firstRow + rows) of a width x height picture: everything is painted as
  // on the whole canvas, but only those rows are kept. A pixel depends on its own position alone,
  // so bands painted apart and put together are the whole picture, byte for byte.
  Canvas(int width, int height, int firstRow, int rows);

  int width() const { return width_; }
  int height() const { return height_; }

  // Shapes and paints are given in local units; pixel = local * scale + offset.
  void SetTransform(float scale, Vec2 offset);
  void ResetTransform() { SetTransform(1.f, {}); }

  void Fill(const Shape& shape, const Paint& paint, const FillStyle& style = {});
  // Fills every pixel (within the clip, if any).
  void Flood(const Paint& paint, const FillStyle& style = {});

  // Straight-alpha RGBA8, rows top to bottom; `rgba` must hold width * height * 4 bytes (of a
  // band, only its rows are written).
  void WriteRgba8(std::vector<std::uint8_t>& rgba) const;
  // Premultiplied colour of one pixel (of a band's rows).
  Rgba PremultipliedAt(int x, int y) const;

 private:
  void FillBox(const Box& localBox, const Shape* shape, const Paint& paint, const FillStyle& style);

  int width_;
  int height_;
  int firstRow_;
  int rows_;
  float scale_ = 1.f;
  Vec2 offset_;
  std::vector<float> px_;  // premultiplied RGBA of the kept rows
};

}  // namespace lw::art
