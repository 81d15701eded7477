/*
 * Null-tolerant setters that each change one widget, plus a reader that returns the atlas and name
 * an image holds, so that a caller can hand the pair back to ShowSprite later.
 */
#include "game/ui/PanelWidgets.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::PanelWidgets {

void SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetShown(engine::Component* component, bool shown) {
    if (component) {
        // The whole owning object is switched, so its children and the other components on it go
        // along.
        component->Owner().SetActive(shown);
    }
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

void SetText(engine::ui::Text* text, std::string content) {
    if (text) {
        text->SetText(std::move(content));
    }
}

void ShowSprite(engine::ui::Image* image, const SpriteRef& sprite) {
    if (image) {
        image->SetSprite(sprite.atlas, sprite.name);
    }
}

SpriteRef SpriteOf(const engine::ui::Image* image) {
    return image ? SpriteRef{image->Atlas(), image->Sprite()} : SpriteRef{};
}

}  // namespace game::PanelWidgets
