#include "game/ui/TopUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameTool.h"
#include "game/core/NativeTool.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/UIManager.h"

namespace game {

void TopUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    rect_currency = engine::ui::BindObject(root, "rect_currency");
    txt_chips_amount = engine::ui::Bind<engine::ui::Text>(root, "rect_currency/chips/txt_chips_amount");
    img_chips = engine::ui::Bind<engine::ui::Image>(root, "rect_currency/chips/img_chips");
    txt_money_amount = engine::ui::Bind<engine::ui::Text>(root, "rect_currency/money/txt_money_amount");
    img_money = engine::ui::Bind<engine::ui::Image>(root, "rect_currency/money/img_money");
    tips_effect = engine::ui::BindObject(root, "tips_effect");
    txt_tips_des = engine::ui::Bind<engine::ui::Text>(root, "tips_effect/txt_tips_des");
    if (tips_effect) {
        tips_effect->SetActive(false);
    }
    auto* manager = UIManager::Instance();
    if (manager && !registered_) {
        registered_ = true;
        manager->RegisterChipsRefresh([this](int, int chips) { ShowChips(chips); }, GetHandle());
        manager->RegisterMoneyRefresh([this](float, float money) { ShowMoney(money); }, GetHandle());
        if (img_chips) {
            auto icon = manager->GetCurrencyIcon(0);
            img_chips->SetSprite(icon.atlas, icon.name);
        }
        if (img_money) {
            auto icon = manager->GetCurrencyIcon(1);
            img_money->SetSprite(icon.atlas, icon.name);
        }
    }
    MoveBelowNotch();
    RefreshChips();
    RefreshMoney();
}

void TopUI::MoveBelowNotch() {
    if (!rect_currency) {
        return;
    }
    if (NativeTool::HasNotchInScreen() || GameTool::IsSpecialNotchInScreen()) {
        rect_currency->Local().anchoredPosition.y -= kNotchOffset;
        Debuger::Log(">>>>>手机是刘海屏~");
    }
}

void TopUI::OpenUI() {
    LayerBase::OpenUI();
    RefreshChips();
    RefreshMoney();
}

void TopUI::RefreshChips() { ShowChips(GameData::Chips()); }

void TopUI::RefreshMoney() { ShowMoney(GameData::Money()); }

void TopUI::ShowChips(int chips) {
    if (txt_chips_amount) {
        txt_chips_amount->SetText(GameTool::SimplifyNumber(chips));
    }
}

void TopUI::ShowMoney(float money) {
    if (txt_money_amount) {
        txt_money_amount->SetText(GameTool::TwoCountNumber(money));
    }
}

void TopUI::SetActive_Currency(bool active) {
    if (rect_currency) {
        rect_currency->SetActive(active);
    }
}

void TopUI::OpenTips(const std::string& content) {
    if (!tips_effect) {
        return;
    }
    if (txt_tips_des) {
        txt_tips_des->SetText(content);
    }
    tips_effect->SetActive(true);
    auto* group = tips_effect->GetComponent<engine::ui::AlphaGroup>();
    auto* engine = engine::Engine::Current();
    if (!group || !engine) {
        return;
    }
    auto& tweens = engine->TweenManager();
    if (tipSequence_) {
        tipSequence_->Kill(false);
    }
    group->SetAlpha(0);
    auto fade = [&tweens, group](float to, double seconds) {
        return tweens.To<float>([group] { return group->Alpha(); },
                                [group](const float& a) { group->SetAlpha(a); }, to, seconds);
    };
    auto tips = tips_effect->GetHandle();
    tipSequence_ = tweens.CreateSequence();
    tipSequence_->Append(fade(1, kTipFadeSeconds));
    tipSequence_->AppendInterval(kTipHoldSeconds);
    tipSequence_->Append(fade(0, kTipFadeSeconds));
    tipSequence_->AppendCallback([tips] {
        if (auto* object = tips.Get()) {
            object->SetActive(false);
        }
    });
    tipSequence_->SetTarget(*tips_effect);
}

}  // namespace game
