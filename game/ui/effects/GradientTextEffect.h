#pragma once

#include "base/Record.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "game/ui/effects/MeshVertex.h"

namespace game {

// Colours a text's vertices between two colours, over the whole text or glyph by glyph.
class GradientTextEffect : public engine::Component {
public:
    enum class WholeType { Every = 0, Whole = 1 };
    enum class GradientType { TopToDown = 0, DownToTop = 1, LeftToRight = 2, RightToLeft = 3, LeftSlope = 4, RightSlope = 5 };

    engine::Color OneColor{1, 1, 1, 1};
    engine::Color TwoColor{0, 0, 0, 1};
    WholeType m_Whole = WholeType::Every;
    GradientType m_GradientType = GradientType::TopToDown;
    int m_Everyword = 6;  // the vertices of one glyph
    REELHOUSE_FIELDS(OneColor, TwoColor, m_Whole, m_GradientType, m_Everyword)

    // Recolours the vertices (nothing when disabled). The vertex's own alpha
    // is kept as a factor, so fading the text still fades it.
    void ModifyMesh(MeshVertices& vertices) const;

private:
    void ColourRun(MeshVertices& vertices, std::size_t first, std::size_t count) const;
};

}  // namespace game
