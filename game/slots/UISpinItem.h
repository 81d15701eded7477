#pragma once

#include <functional>

#include "engine/Component.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One of the wheel's six collectible spin items: its icon, its count towards
// the target as "count/target", and a bar filled to count / target. Tapping
// it asks the wheel to describe the item.
class UISpinItem : public engine::Component {
public:
    engine::ui::Image* img_fill_bar = nullptr;
    engine::ui::Text* txt_amount = nullptr;
    engine::ui::Image* img_icon = nullptr;
    int Btn_index = 0;  // 0..5
    // The wheel's SpinItemCallBack, given the item's index.
    std::function<void(int index)> onClicked;

    // Binds the children (img_icon, bar/img_fill_bar, txt_amount) and the item's own button.
    void Bind();
    // Shows amount of max_amount; a target of 0 or less shows an empty bar.
    void SetAmount(int amount, int max_amount);
    // The button: the click sound, then the wheel's callback.
    void OnClickCallBack();
    // The item's picture (for the reward panel and the flight).
    SpriteRef GetItemIcon() const;
};

}  // namespace game
