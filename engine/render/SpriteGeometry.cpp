/*
 * Turns a sprite draw into triangles. Shapes are first laid out in the rect's own unrotated
 * pixels, where borders, fill fractions and corner colours are simple to compute, and a last pass
 * flips the uv and moves each vertex onto the canvas. BuildSpriteMesh picks one shape per draw and
 * runs that last pass once, after all vertices exist. RotatedBounds uses the same placement maths,
 * so its box agrees with where the mesh lands.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Tinting works per channel, alpha included, so white at full alpha leaves the other colour as it
// is.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves a point from a rect's own pixels (origin at its top-left, no
// rotation) into canvas pixels: rotated about the rect's pivot, then placed.
class RectPlacer {
public:
    // The pivot is a fraction of the rect, so (0.5, 0.5) turns it about its centre. Sine and
    // cosine are computed once here and reused for every point.
    RectPlacer(const RectF& rect, float rotation, Vec2 pivot)
        : rect_(rect), pivotX_(rect.w * pivot.x), pivotY_(rect.h * pivot.y) {
        double radians = static_cast<double>(rotation) * std::numbers::pi / 180.0;
        cos_ = static_cast<float>(std::cos(radians));
        sin_ = static_cast<float>(std::sin(radians));
    }

    // For a rect at (10, 20) of 100x50 turned 90 degrees about its centre, the middle of the right
    // edge (100, 25) has dx = 50 and dy = 0 and lands at (60, -5), straight above the centre (60,
    // 45).
    Vec2 operator()(Vec2 local) const {
        float dx = local.x - pivotX_;
        float dy = local.y - pivotY_;
        // Counter-clockwise on a y-down screen.
        return {rect_.x + pivotX_ + dx * cos_ + dy * sin_, rect_.y + pivotY_ - dx * sin_ + dy * cos_};
    }

private:
    RectF rect_;
    float pivotX_;
    float pivotY_;
    float cos_ = 1;
    float sin_ = 0;
};

// Builds the mesh in the rect's own pixels (origin at its top-left, no
// rotation); Finish() then places it.
class MeshBuilder {
public:
    // Keeps references to both, so the draw and the mesh must outlive the builder.
    MeshBuilder(const SpriteDraw& draw, SpriteMesh& mesh) : draw_(draw), mesh_(mesh) {}

    // A rectangle of the rect (pixels x0..x1, y0..y1) showing uv u0..u1, v0..v1.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // Callers rely on this to drop parts without area, such as a slice with a zero border or a
        // fill amount of 0.
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        // Indices count from the vertices already present, which lets several quads share one
        // mesh.
        int first = static_cast<int>(mesh_.vertices.size());
        Vertex(x0, y0, u0, v0);
        Vertex(x1, y0, u1, v0);
        Vertex(x1, y1, u1, v1);
        Vertex(x0, y1, u0, v1);
        mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    // A fan over a polygon in unit-square coordinates whose uv equals its position.
    void Fan(const std::vector<Vec2>& polygon) {
        if (polygon.size() < 3) {
            return;
        }
        int first = static_cast<int>(mesh_.vertices.size());
        for (const Vec2& p : polygon) {
            Vertex(p.x * draw_.rect.w, p.y * draw_.rect.h, p.x, p.y);
        }
        // All triangles share the first point, so n points give n - 2 triangles. This needs a
        // polygon whose every part is visible from that point, which holds for the centre-first
        // one from RadialFillPolygon.
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
            mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
        }
    }

    // Flips, rotates and moves every vertex into canvas pixels.
    void Finish() {
        // Must run once and last: vertices added afterwards would stay unplaced, and a second run
        // would rotate and flip again.
        RectPlacer place(draw_.rect, draw_.rotation, draw_.pivot);
        for (SpriteVertex& v : mesh_.vertices) {
            // A flip mirrors only what is sampled; the covered area, the side a fill starts from
            // and the corner colours stay where they are.
            if (draw_.flipX) {
                v.uv.x = 1 - v.uv.x;
            }
            if (draw_.flipY) {
                v.uv.y = 1 - v.uv.y;
            }
            v.position = place(v.position);
        }
    }

private:
    // Expects a position that is not yet rotated or moved, because the corner colours are blended
    // by how far across and down the rect it lies.
    void Vertex(float x, float y, float u, float v) {
        Color color = draw_.color;
        if (draw_.cornerColors) {
            const auto& corner = *draw_.cornerColors;  // TL, TR, BR, BL
            // A rect without width or height takes the first corner's side instead of dividing by
            // zero.
            float tx = draw_.rect.w > 0 ? x / draw_.rect.w : 0;
            float ty = draw_.rect.h > 0 ? y / draw_.rect.h : 0;
            Color top = Lerp(corner[0], corner[1], tx);
            // The corners are listed clockwise, so the bottom edge runs from index 3 on the left
            // to index 2 on the right.
            Color bottom = Lerp(corner[3], corner[2], tx);
            color = Multiply(color, Lerp(top, bottom, ty));
        }
        mesh_.vertices.push_back({{x, y}, {u, v}, color});
    }

    const SpriteDraw& draw_;
    SpriteMesh& mesh_;
};

// Divides by the native size, so the caller must make sure both sides are positive.
void BuildSliced(MeshBuilder& builder, const SpriteDraw& draw, Vec2 nativeSize, SpriteBorder border) {
    float w = draw.rect.w;
    float h = draw.rect.h;
    // Corners keep their pixel size unless the rect is too small for both.
    float shrinkX = border.left + border.right > w ? w / (border.left + border.right) : 1;
    // Each axis shrinks on its own. Borders of 30 and 30 in a width of 40 give a factor of 2/3, so
    // the columns run 0, 20, 20, 40 and the empty middle one is skipped by Quad.
    float shrinkY = border.top + border.bottom > h ? h / (border.top + border.bottom) : 1;
    float xs[4] = {0, border.left * shrinkX, w - border.right * shrinkX, w};
    float ys[4] = {0, border.top * shrinkY, h - border.bottom * shrinkY, h};
    // The uv cuts use the unshrunk borders, so a squeezed corner still shows its whole art: a left
    // border of 30 on a native width of 100 ends at u = 0.3.
    float us[4] = {0, border.left / nativeSize.x, 1 - border.right / nativeSize.x, 1};
    float vs[4] = {0, border.top / nativeSize.y, 1 - border.bottom / nativeSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw.fillCenter) {
                continue;
            }
            builder.Quad(xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1], vs[row + 1]);
        }
    }
}

// Crops rather than stretches: the same fractions bound both the pixels and the uv. A horizontal
// fill of 0.25 from the right sets u0 to 0.75 and shows the last quarter of the sprite in the last
// quarter of the rect.
void BuildLinearFill(MeshBuilder& builder, const SpriteDraw& draw, float amount) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (draw.fillMethod == FillMethod::Horizontal) {
        if (draw.fillOrigin == FillOrigin::Right) {
            u0 = 1 - amount;
        } else {
            u1 = amount;
        }
    } else if (draw.fillOrigin == FillOrigin::Top) {
        v1 = amount;
    } else {
        v0 = 1 - amount;
    }
    builder.Quad(u0 * draw.rect.w, v0 * draw.rect.h, u1 * draw.rect.w, v1 * draw.rect.h, u0, v0, u1, v1);
}

// Angle in degrees of a direction in y-down unit-square space; growing angles
// turn clockwise on the screen.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Bottom:
            return 90;
        case FillOrigin::Left:
            return 180;
        case FillOrigin::Top:
            return 270;
    }
    return 270;
}

// Where the ray from the centre at that angle leaves the unit square.
Vec2 EdgePoint(double degrees) {
    double radians = degrees * std::numbers::pi / 180.0;
    double dx = std::cos(radians);
    double dy = std::sin(radians);
    // Scales the direction until its longer component is 1, which puts the point on an edge. At 45
    // degrees both are about 0.707, reach is about 1.414 and the result is the corner (1, 1).
    double reach = 1.0 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + 0.5 * dx * reach), static_cast<float>(0.5 + 0.5 * dy * reach)};
}

}  // namespace

// Walks from corner to corner until the sweep is used up. Half a clockwise fill from the top
// starts at 270 degrees, passes corners after 45 and 135 degrees and ends after 180, giving the
// centre, (0.5, 0), (1, 0), (1, 1) and (0.5, 1).
std::vector<Vec2> RadialFillPolygon(FillOrigin origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) {
        return {};
    }
    double start = StartAngle(origin);
    double sweep = 360.0 * static_cast<double>(amount);
    double direction = clockwise ? 1.0 : -1.0;
    std::vector<Vec2> polygon = {{0.5f, 0.5f}, EdgePoint(start)};
    // The square's corners sit at 45, 135, 225 and 315 degrees; every corner
    // passed on the way is a vertex of the visible part.
    for (double travelled = 0; travelled < sweep;) {
        double at = start + direction * travelled;
        double offset = std::fmod(at - 45.0, 90.0);
        // fmod keeps the sign of its first argument, so negative angles are brought back into
        // 0..90.
        if (offset < 0) {
            offset += 90.0;
        }
        // Standing on a corner, the next one is a full 90 degrees away in either direction; a
        // distance of 0 would keep the loop from advancing.
        double toCorner = clockwise ? 90.0 - offset : (offset == 0 ? 90.0 : offset);
        // A sweep that ends exactly on a corner stops here, as the closing point below already
        // adds it.
        if (travelled + toCorner >= sweep) {
            break;
        }
        travelled += toCorner;
        polygon.push_back(EdgePoint(start + direction * travelled));
    }
    polygon.push_back(EdgePoint(start + direction * sweep));
    return polygon;
}

SpriteMesh BuildSpriteMesh(const SpriteDraw& draw, Vec2 nativeSize, SpriteBorder border) {
    SpriteMesh mesh;
    if (draw.rect.Empty()) {
        return mesh;
    }
    MeshBuilder builder(draw, mesh);
    float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
    // A sliced draw without borders or without a known native size falls through to the plain
    // stretched quad.
    bool sliced = draw.mode == SpriteMode::Sliced && !border.IsZero() && nativeSize.x > 0 && nativeSize.y > 0;
    if (sliced) {
        BuildSliced(builder, draw, nativeSize, border);
    } else if (draw.mode == SpriteMode::Filled && draw.fillMethod == FillMethod::Radial360) {
        builder.Fan(RadialFillPolygon(draw.fillOrigin, amount, draw.fillClockwise));
    } else if (draw.mode == SpriteMode::Filled) {
        BuildLinearFill(builder, draw, amount);
    } else {
        builder.Quad(0, 0, draw.rect.w, draw.rect.h, 0, 0, 1, 1);
    }
    builder.Finish();
    return mesh;
}

RectF RotatedBounds(const RectF& rect, float rotation, Vec2 pivot) {
    RectPlacer place(rect, rotation, pivot);
    // The extremes of a turned rectangle lie at its corners, so four points are enough. A 100x50
    // rect at (10, 20) turned 90 degrees about its centre gives the box (35, -5) of 50x100.
    const Vec2 corners[4] = {place({0, 0}), place({rect.w, 0}), place({rect.w, rect.h}), place({0, rect.h})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace engine
