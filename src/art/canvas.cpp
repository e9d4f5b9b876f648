/*
 * Paints shapes into a float buffer of premultiplied colour and turns it into bytes at the end.
 * Fill sorts a shape's regions into separate boxes and hands each to FillBox, which Flood also
 * calls, with no shape and an unbounded box. FillBox turns signed distances into coverage and
 * blends runs of pixels over what is already there, so the order of fills decides what ends up on
 * top. The transform set last applies to later fills, while softness and the clip's edge are
 * measured in pixels.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

namespace lw::art {

Canvas::Canvas(int width, int height) : Canvas(width, height, 0, height) {}

// Members initialise in their declared order, so rows_ can use the clamped firstRow_, and px_ the
// clamped rows_. With height 10, firstRow 8 and rows 5, only rows 8 and 9 are kept. A negative
// width gives an empty buffer.
Canvas::Canvas(int width, int height, int firstRow, int rows)
    : width_(width),
      height_(height),
      firstRow_(std::clamp(firstRow, 0, std::max(height, 0))),
      rows_(std::clamp(rows, 0, std::max(height, 0) - firstRow_)),
      px_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(rows_) * 4, 0.f) {}

void Canvas::SetTransform(float scale, Vec2 offset) {
  scale_ = scale;
  offset_ = offset;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const FillStyle& style) {
  // Pieces whose boxes overlap (once the edge margin is added) are painted as one box, so that
  // no pixel is painted twice.
  const float margin = (std::max(style.softness, 1e-3f) + 2.f) / scale_;
  std::vector<Box> boxes;
  for (const Box& region : shape.Regions()) {
    Box box = region;
    // A union can reach boxes that were passed over earlier, so the search starts again after each
    // merge and ends only when a whole pass finds no overlap.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].Grown(margin).Intersected(box.Grown(margin)).IsEmpty()) {
          box = box.United(boxes[i]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
          break;
        }
      }
    }
    boxes.push_back(box);
  }
  for (const Box& box : boxes) FillBox(box, &shape, paint, style);
}

// With no shape, coverage comes from opacity and the clip alone.
void Canvas::Flood(const Paint& paint, const FillStyle& style) { FillBox(Box::Everything(), nullptr, paint, style); }

void Canvas::FillBox(const Box& localBox, const Shape* shape, const Paint& paint, const FillStyle& style) {
  Box box = localBox;
  if (style.clip) box = box.Intersected(style.clip->Bounds());
  const float soft = std::max(style.softness, 1e-3f);
  const float margin = soft + 1.f;
  // Into pixels, clamped before converting so that unbounded shapes stay finite.
  const auto toPixels = [&](float v, float offset, int limit) {
    return std::clamp(v * scale_ + offset, -1.f, static_cast<float>(limit) + 1.f);
  };
  const int x0 = std::max(0, static_cast<int>(std::floor(toPixels(box.x0, offset_.x, width_) - margin)));
  const int y0 = std::max(firstRow_, static_cast<int>(std::floor(toPixels(box.y0, offset_.y, height_) - margin)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(toPixels(box.x1, offset_.x, width_) + margin)));
  const int y1 = std::min(firstRow_ + rows_,
                          static_cast<int>(std::ceil(toPixels(box.y1, offset_.y, height_) + margin)));
  const float inv = 1.f / scale_;
  // Distances tell how far the edge is at least, so whole runs of pixels that are surely outside
  // (or surely inside) are skipped without asking the shape again. Shortened for safety: some
  // distances (ellipses, smooth unions) are estimates.
  constexpr float kSkip = 0.7f;
  const bool skipShape = shape && shape->IsDistanceBound();
  const bool skipClip = style.clip && style.clip->IsDistanceBound();
  const float halfSoft = 0.5f * soft;
  const float invSoft = 1.f / soft;
  const bool solid = paint.IsSolid();
  const Rgba flat = solid ? paint.At({}) : Rgba{};
  for (int y = y0; y < y1; ++y) {
    float* const rowStart = &px_[static_cast<std::size_t>(y - firstRow_) * static_cast<std::size_t>(width_) * 4];
    const float ly = (static_cast<float>(y) + 0.5f - offset_.y) * inv;
    int shapeInsideUntil = x0;  // pixels before these are surely inside
    int clipInsideUntil = x0;
    for (int x = x0; x < x1;) {
      const Vec2 p{(static_cast<float>(x) + 0.5f - offset_.x) * inv, ly};
      float cover = style.opacity;
      int runEnd = x1;  // pixels up to here share this pixel's coverage
      if (shape) {
        if (x >= shapeInsideUntil) {
          // The shape measures in local units; multiplying by the scale makes d pixels. Coverage
          // then falls from 1 at -softness / 2 to 0 at +softness / 2: with softness 7, d = 1.75
          // gives 0.25.
          const float d = shape->Distance(p) * scale_;
          const float c = Clamp01(0.5f - d * invSoft);
          if (c <= 0.f) {
            // With softness 1 and d = 15.5, (15.5 - 0.5) * 0.7 = 10.5, so x moves on by 10 pixels.
            // It moves by at least one, or the loop would stall just outside the edge.
            x += skipShape ? std::max(1, static_cast<int>((d - halfSoft) * kSkip)) : 1;
            continue;
          }
          if (c >= 1.f && skipShape) shapeInsideUntil = x + static_cast<int>((-d - halfSoft) * kSkip);
          // An edge pixel's coverage holds for it alone, so the run stops after it.
          if (c < 1.f) runEnd = x + 1;
          cover *= c;
        }
        runEnd = std::min(runEnd, std::max(shapeInsideUntil, x + 1));
      }
      if (style.clip) {
        if (x >= clipInsideUntil) {
          const float d = style.clip->Distance(p) * scale_;
          // The clip's own edge stays one pixel wide whatever the softness, so a blurred fill
          // still ends sharply at it.
          const float c = Clamp01(0.5f - d);
          if (c <= 0.f) {
            x += skipClip ? std::max(1, static_cast<int>((d - 0.5f) * kSkip)) : 1;
            continue;
          }
          if (c >= 1.f && skipClip) clipInsideUntil = x + static_cast<int>((-d - 0.5f) * kSkip);
          if (c < 1.f) runEnd = x + 1;
          cover *= c;
        }
        // The run ends with the shorter of the two surely-inside stretches, since past it one of
        // the distances must be asked again.
        runEnd = std::min(runEnd, std::max(clipInsideUntil, x + 1));
      }
      if (!shape && !style.clip) runEnd = x1;
      float* row = rowStart + static_cast<std::size_t>(x) * 4;
      if (cover <= 0.f) {
        x = runEnd;
        continue;
      }
      if (solid && !style.erase) {
        // The common case, a flat colour over a run of equal coverage, kept branch-free.
        const float a = Clamp01(flat.a * cover);
        // Source-over on premultiplied values: half-transparent white over opaque black gives 0.5
        // in each colour and alpha 1.
        const float keep = 1.f - a;
        const float r = flat.r * a, g = flat.g * a, b = flat.b * a;
        for (; x < runEnd; ++x, row += 4) {
          row[0] = r + row[0] * keep;
          row[1] = g + row[1] * keep;
          row[2] = b + row[2] * keep;
          row[3] = a + row[3] * keep;
        }
        continue;
      }
      for (; x < runEnd; ++x, row += 4) {
        const Rgba c = paint.At({(static_cast<float>(x) + 0.5f - offset_.x) * inv, ly});
        const float a = Clamp01(c.a * cover);
        if (style.erase) {
          // Scaling colour and alpha together keeps the pixel premultiplied, so what remains keeps
          // its hue and only gets more transparent.
          for (int i = 0; i < 4; ++i) row[i] *= 1.f - a;
          continue;
        }
        const float keep = 1.f - a;
        row[0] = c.r * a + row[0] * keep;
        row[1] = c.g * a + row[1] * keep;
        row[2] = c.b * a + row[2] * keep;
        row[3] = a + row[3] * keep;
      }
    }
  }
}

void Canvas::WriteRgba8(std::vector<std::uint8_t>& rgba) const {
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows_);
  std::uint8_t* const out = rgba.data() + static_cast<std::size_t>(firstRow_) * static_cast<std::size_t>(width_) * 4;
  // Clamped first, so never negative: adding a half and truncating rounds to the nearest byte.
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
  };
  for (std::size_t i = 0; i < n; ++i) {
    const float* p = &px_[i * 4];
    const float a = p[3];
    const float inv = a > 1e-6f ? 1.f / a : 0.f;
    out[i * 4 + 0] = byte(p[0] * inv);
    out[i * 4 + 1] = byte(p[1] * inv);
    out[i * 4 + 2] = byte(p[2] * inv);
    out[i * 4 + 3] = byte(a);
  }
}

// x must be within the width and y within the kept rows; y counts from the top of the whole
// picture.
Rgba Canvas::PremultipliedAt(int x, int y) const {
  const float* p =
      &px_[(static_cast<std::size_t>(y - firstRow_) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace lw::art
