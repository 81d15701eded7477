/*
 * Draws one sprite for each particle of the owner's ParticleBurst, in the burst's order, and draws
 * nothing when the owner has no burst.
 */
#include "engine/fx/ParticleGraphic.h"

#include "engine/GameObject.h"
#include "engine/fx/ParticleBurst.h"

namespace engine {

void ParticleGraphic::Draw(Renderer& renderer, const ui::DrawPlace& place) {
    auto* burst = Owner().GetComponent<ParticleBurst>();
    if (!burst) {
        return;
    }
    const ParticleSettings& settings = burst->Settings();
    // The emitter sits at the rectangle's centre; particles move y up, the renderer draws y down.
    const float centreX = place.rect.x + place.rect.w / 2;
    const float centreY = place.rect.y + place.rect.h / 2;
    for (const Particle& particle : burst->Particles()) {
        SpriteDraw draw;
        draw.atlas = settings.atlas;
        draw.name = settings.sprite;
        const float w = settings.size.x * particle.scale;
        const float h = settings.size.y * particle.scale;
        // The rectangle starts at its top-left corner, so half the size comes off both axes: with
        // the centre at (100, 100), a particle at (10, 20) and a 16 by 16 sprite, the corner lands
        // at (102, 72).
        draw.rect = {centreX + particle.position.x - w / 2, centreY - particle.position.y - h / 2, w, h};
        draw.rotation = place.rotation + particle.rotation;
        draw.color = DrawColor(place.alpha * particle.alpha);
        renderer.DrawSprite(draw);
    }
}

}  // namespace engine
