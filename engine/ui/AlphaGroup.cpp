/*
 * Answers what the alpha groups above an object add up to, by walking from it to the root on every
 * call; nothing is cached, so a changed group counts at once.
 */
#include "engine/ui/AlphaGroup.h"

namespace engine::ui::AlphaGroups {

// Nested groups of 0.5 and 0.4 give 0.2; no groups give 1.
float EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        for (auto* group : node->GetComponents<AlphaGroup>()) {
            if (group->Enabled()) {
                alpha *= group->Alpha();
            }
        }
    }
    return alpha;
}

bool AllowsInteraction(const GameObject& object) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        for (auto* group : node->GetComponents<AlphaGroup>()) {
            if (group->Enabled() && !group->Interactable()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine::ui::AlphaGroups
