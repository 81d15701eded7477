/*
 * Keeps a widget's own interactable switch, running the change hook only on a real change, and
 * combines it with the object's active state and the alpha groups.
 */
#include "engine/ui/PointerTarget.h"

#include "engine/GameObject.h"
#include "engine/ui/AlphaGroup.h"

namespace engine::ui {

void PointerTarget::SetInteractable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    OnInteractableChanged();
}

bool PointerTarget::IsInteractive() const {
    return interactable_ && IsActiveAndEnabled() && AlphaGroups::AllowsInteraction(Owner());
}

}  // namespace engine::ui
