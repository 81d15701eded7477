#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct SpriteVertex {
    Vec2 position;  // canvas pixels, rotation applied
    Vec2 uv;        // 0..1 over the sprite, (0,0) = its top-left
    Color color;
};

// Triangles, three indices each.
struct SpriteMesh {
    std::vector<SpriteVertex> vertices;
    std::vector<int> indices;
};

// The triangles of a sprite draw: simple, nine-sliced (with `border` in the
// sprite's native pixels; a zero border draws as simple) or filled. Colours
// are the draw's tint times its corner colours at each vertex.
SpriteMesh BuildSpriteMesh(const SpriteDraw& draw, Vec2 nativeSize, SpriteBorder border);

// The axis-aligned box around a draw's rect turned by `rotation` degrees
// about its pivot, in canvas pixels: what a draw can cover at most.
RectF RotatedBounds(const RectF& rect, float rotation, Vec2 pivot);

// The visible part of a radial fill as a polygon in the unit square ((0,0) =
// top-left), starting with the centre; empty when nothing shows.
std::vector<Vec2> RadialFillPolygon(FillOrigin origin, float amount, bool clockwise);

}  // namespace engine
