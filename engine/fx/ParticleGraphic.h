#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// Draws the live particles of the ParticleBurst on the same object: each one
// its settings' sprite at the settings' size times its scale, around the
// centre of the object's rectangle, tinted by the graphic's colour and faded
// by its alpha. Particles never catch the pointer.
class ParticleGraphic final : public ui::Graphic {
public:
    ParticleGraphic() { SetRaycastTarget(false); }

    void Draw(Renderer& renderer, const ui::DrawPlace& place) override;
};

}  // namespace engine
