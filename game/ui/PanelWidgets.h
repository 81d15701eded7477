#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// What a panel does to the widgets it bound. A binding that failed leaves a
// null pointer (the layout error is logged once); these helpers then do nothing,
// so a panel with a broken layout still runs.
namespace game::PanelWidgets {

void SetShown(engine::GameObject* object, bool shown);
void SetShown(engine::Component* component, bool shown);
void SetInteractable(engine::ui::Button* button, bool interactable);
void SetText(engine::ui::Text* text, std::string content);
void ShowSprite(engine::ui::Image* image, const SpriteRef& sprite);
// The sprite an image shows (none for a missing image).
SpriteRef SpriteOf(const engine::ui::Image* image);

// Runs the panel's action on each click, while the panel exists.
template <class Panel>
void OnClickOf(engine::ui::Button* button, engine::Handle<Panel> panel, void (Panel::*action)()) {
    if (!button) {
        return;
    }
    button->OnClick().Connect([panel, action] {
        if (auto* self = panel.Get()) {
            (self->*action)();
        }
    });
}

}  // namespace game::PanelWidgets
