/*
 * Shows one item's count on a label and a bar and passes its tap on. Bind must run before the
 * rest, because until it finds the widgets SetAmount has nothing to change. The owner supplies
 * Btn_index and onClicked.
 */
#include "game/slots/UISpinItem.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UiSound.h"

namespace game {

void UISpinItem::Bind() {
    auto& root = Owner();
    img_icon = engine::ui::Bind<engine::ui::Image>(root, "img_icon");
    img_fill_bar = engine::ui::Bind<engine::ui::Image>(root, "bar/img_fill_bar");
    txt_amount = engine::ui::Bind<engine::ui::Text>(root, "txt_amount");
    if (auto* button = root.GetComponent<engine::ui::Button>()) {
        auto self = GetHandle<UISpinItem>();
        // The handler keeps a handle, so a click that outlives the item does nothing.
        button->OnClick().Connect([self] {
            if (auto* item = self.Get()) {
                item->OnClickCallBack();
            }
        });
    }
}

void UISpinItem::SetAmount(int amount, int max_amount) {
    // Counts come from the server: a negative one shows as none.
    const int count = std::max(0, amount);
    if (txt_amount) {
        txt_amount->SetText(std::to_string(count) + "/" + std::to_string(max_amount));
    }
    if (img_fill_bar) {
        // Only the lower end is limited: 7 of 5 reads "7/5" and passes a fill of 1.4. Without the
        // casts, 3 of 5 would divide to 0.
        img_fill_bar->SetFillAmount(max_amount > 0 ? static_cast<float>(count) / static_cast<float>(max_amount) : 0);
    }
}

void UISpinItem::OnClickCallBack() {
    UiSound::PlayButton();
    if (onClicked) {
        onClicked(Btn_index);
    }
}

SpriteRef UISpinItem::GetItemIcon() const { return PanelWidgets::SpriteOf(img_icon); }

}  // namespace game
