/*
 * Recolours mesh vertices by blending OneColor into TwoColor according to where each vertex lies
 * in a bounding box. ModifyMesh chooses the runs, either the whole mesh or consecutive groups of
 * m_Everyword vertices, and ColourRun measures and colours each run on its own, so the blend
 * starts afresh in every group.
 */
#include "game/ui/effects/GradientTextEffect.h"

#include <algorithm>

#include "game/core/Debuger.h"

namespace game {
namespace {

// A run without extent along the axis gets 0, and so OneColor, instead of a division by zero.
float Ratio(float part, float whole) { return whole > 0 ? part / whole : 0.0f; }

}  // namespace

void GradientTextEffect::ModifyMesh(MeshVertices& vertices) const {
    if (!Enabled() || vertices.empty()) {
        return;
    }
    if (m_Whole == WholeType::Whole) {
        ColourRun(vertices, 0, vertices.size());
        return;
    }
    // A step of 0 would never advance the loop below, and a negative one would turn into a huge
    // unsigned number.
    if (m_Everyword <= 0) {
        Debuger::LogError(">>>>>GradientTextEffect: m_Everyword must be above 0, got " + std::to_string(m_Everyword));
        return;
    }
    std::size_t run = static_cast<std::size_t>(m_Everyword);
    for (std::size_t first = 0; first < vertices.size(); first += run) {
        // The last run may be short: 14 vertices in sixes give runs of 6, 6 and 2.
        ColourRun(vertices, first, std::min(run, vertices.size() - first));
    }
}

void GradientTextEffect::ColourRun(MeshVertices& vertices, std::size_t first, std::size_t count) const {
    float left = vertices[first].position.x;
    float right = left;
    float bottom = vertices[first].position.y;
    float top = bottom;
    for (std::size_t i = first; i < first + count; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        bottom = std::min(bottom, vertices[i].position.y);
        top = std::max(top, vertices[i].position.y);
    }
    float w = right - left;
    float h = top - bottom;
    for (std::size_t i = first; i < first + count; ++i) {
        MeshVertex& v = vertices[i];
        float fromTop = top - v.position.y;
        float fromBottom = v.position.y - bottom;
        float fromLeft = v.position.x - left;
        float fromRight = right - v.position.x;
        float t = 0;
        switch (m_GradientType) {
            case GradientType::TopToDown: t = Ratio(fromTop, h); break;
            case GradientType::DownToTop: t = Ratio(fromBottom, h); break;
            case GradientType::LeftToRight: t = Ratio(fromLeft, w); break;
            case GradientType::RightToLeft: t = Ratio(fromRight, w); break;
            // Both distances are summed before dividing, so with h 10 and w 30 the top right
            // corner gets 30 / 40 = 0.75.
            case GradientType::LeftSlope: t = Ratio(fromTop + fromLeft, h + w); break;
            case GradientType::RightSlope: t = Ratio(fromTop + fromRight, h + w); break;
        }
        float alpha = v.color.a;
        v.color = {OneColor.r + (TwoColor.r - OneColor.r) * t, OneColor.g + (TwoColor.g - OneColor.g) * t,
                   OneColor.b + (TwoColor.b - OneColor.b) * t, (OneColor.a + (TwoColor.a - OneColor.a) * t) * alpha};
    }
}

}  // namespace game
