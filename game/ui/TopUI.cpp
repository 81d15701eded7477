/*
 * Runs the top bar: the chips and money figures, a fading tip, a scrolling ticker and the payout
 * animations. Init binds the layout, hides the effect objects and registers for balance changes;
 * after that the registered callbacks and each OpenUI set the figures. Payouts of pooled currency
 * icons are passed on to flights, while the wheel prize, dice and blitz icons are flown here.
 * Those are switched on at take-off and off on landing, so an inactive icon is an idle one.
 * Completions reach the effect objects through handles, because an object may be gone before its
 * animation ends.
 */
#include "game/ui/TopUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameTool.h"
#include "game/core/NativeTool.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"

namespace game {
namespace {

// The components T on the children of the object at `path`, in order.
template <class T>
std::vector<T*> ChildrenWith(engine::GameObject& root, std::string_view path) {
    std::vector<T*> found;
    engine::GameObject* parent = engine::ui::BindObject(root, path);
    if (!parent) {
        return found;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        // Children without the component are skipped, so the result holds no null pointers, and
        // its indexes can differ from the child indexes.
        if (auto* component = parent->Child(i).GetComponent<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

void Hide(engine::GameObject* object) {
    if (object) {
        object->SetActive(false);
    }
}

}  // namespace

void TopUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    // The order matters: BindEffects takes the chips and money targets from the images
    // BindBalances found, and HideEffects works on the pointers both have set.
    BindBalances(root);
    BindEffects(root);
    HideEffects();
    auto* manager = UIManager::Instance();
    if (manager && !registered_) {
        registered_ = true;
        // Both callbacks ignore their first argument and display the second.
        manager->RegisterChipsRefresh([this](int, int chips) { ShowChips(chips); }, GetHandle());
        manager->RegisterMoneyRefresh([this](float, float money) { ShowMoney(money); }, GetHandle());
        if (img_chips) {
            auto icon = manager->GetCurrencyIcon(static_cast<int>(CurrencyType::chips));
            img_chips->SetSprite(icon.atlas, icon.name);
        }
        if (img_money) {
            auto icon = manager->GetCurrencyIcon(static_cast<int>(CurrencyType::money));
            img_money->SetSprite(icon.atlas, icon.name);
        }
    }
    MoveBelowNotch();
    RefreshChips();
    RefreshMoney();
}

void TopUI::BindBalances(engine::GameObject& root) {
    rect_currency = engine::ui::BindObject(root, "rect_currency");
    txt_chips_amount = engine::ui::Bind<engine::ui::Text>(root, "rect_currency/chips/txt_chips_amount");
    img_chips = engine::ui::Bind<engine::ui::Image>(root, "rect_currency/chips/img_chips");
    txt_money_amount = engine::ui::Bind<engine::ui::Text>(root, "rect_currency/money/txt_money_amount");
    img_money = engine::ui::Bind<engine::ui::Image>(root, "rect_currency/money/img_money");
    tips_effect = engine::ui::BindObject(root, "tips_effect");
    txt_tips_des = engine::ui::Bind<engine::ui::Text>(root, "tips_effect/txt_tips_des");
}

void TopUI::BindEffects(engine::GameObject& root) {
    flights.list_flyImageEffects = ChildrenWith<FlyImageEffect>(root, "fly_icons");
    flights.fly_begin = engine::ui::BindObject(root, "fly_begin");
    flights.fly_end_slots = engine::ui::BindObject(root, "fly_end_slots");
    // Icons land on the balance images themselves. If an image failed to bind, the target is null,
    // and flights then completes the payout without flying.
    flights.chips_target = img_chips ? &img_chips->Owner() : nullptr;
    flights.money_target = img_money ? &img_money->Owner() : nullptr;
    flights.chips_txt_effect = engine::ui::Bind<FloatTextEffect>(root, "chips_txt_effect");
    flights.money_txt_effect = engine::ui::Bind<FloatTextEffect>(root, "money_txt_effect");
    flights.slots_txt_effect = engine::ui::Bind<FloatTextEffect>(root, "slots_txt_effect");
    // The button panel is looked up when a flight asks, not captured here, so the answer reflects
    // whether it exists and can take coins at that moment.
    flights.piggyBankTarget = []() -> std::optional<engine::Vec3> {
        auto* manager = UIManager::Instance();
        auto* buttons = manager ? manager->GetSubPanel<FunctionBtnsUI>() : nullptr;
        return buttons ? buttons->PiggyBankTarget() : std::nullopt;
    };
    fly_Effect = engine::ui::Bind<FlyEffect>(root, "fly_Effect");
    dice_fly_Effects = ChildrenWith<FlyEffect>(root, "dice_fly_Effects");
    blitz_fly_Effects = ChildrenWith<FlyEffect>(root, "blitz_fly_Effects");
    anim_blitz_open = engine::ui::Bind<AnimationController>(root, "anim_blitz_open");
    chips_vfx = engine::ui::BindObject(root, "chips_vfx");
    money_vfx = engine::ui::BindObject(root, "money_vfx");
    star_vfx = engine::ui::BindObject(root, "star_vfx");
    obj_guide_hands = engine::ui::BindObject(root, "obj_guide_hands");
    ticker.Bind(engine::ui::BindObject(root, "obj_scroll_txt"),
                engine::ui::BindObject(root, "obj_scroll_txt/viewport/txt_rect"),
                engine::ui::Bind<engine::ui::Text>(root, "obj_scroll_txt/viewport/txt_rect"));
}

void TopUI::HideEffects() {
    // The pools come from ChildrenWith and hold no null, so their entries need no check; the
    // single bindings below can be null and are tested.
    for (auto* icon : flights.list_flyImageEffects) {
        Hide(&icon->Owner());
    }
    for (auto* text : {flights.chips_txt_effect, flights.money_txt_effect, flights.slots_txt_effect}) {
        Hide(text ? &text->Owner() : nullptr);
    }
    Hide(fly_Effect ? &fly_Effect->Owner() : nullptr);
    // FlyFirstIdle takes an active icon for one in flight, so an icon left visible here would
    // never be picked.
    for (const auto* pool : {&dice_fly_Effects, &blitz_fly_Effects}) {
        for (auto* icon : *pool) {
            Hide(&icon->Owner());
        }
    }
    Hide(anim_blitz_open ? &anim_blitz_open->Owner() : nullptr);
    for (auto* object : {chips_vfx, money_vfx, star_vfx, obj_guide_hands, tips_effect}) {
        Hide(object);
    }
    ticker.Reset();
}

void TopUI::MoveBelowNotch() {
    if (!rect_currency) {
        return;
    }
    if (NativeTool::HasNotchInScreen() || GameTool::IsSpecialNotchInScreen()) {
        // The offset is taken from the current y, so a second call would shift the bar twice. The
        // guard at the top of Init prevents that.
        rect_currency->Local().anchoredPosition.y -= kNotchOffset;
        Debuger::Log(">>>>>手机是刘海屏~");
    }
}

void TopUI::OpenUI() {
    LayerBase::OpenUI();
    // Reading the stored balances on each opening keeps the figures right even if a change was not
    // announced to the bar.
    RefreshChips();
    RefreshMoney();
}

void TopUI::Update() {
    if (auto* engine = engine::Engine::Current()) {
        ticker.Update(static_cast<float>(engine->Clock().DeltaTime()));
    }
}

void TopUI::RefreshChips() { ShowChips(GameData::Chips()); }

void TopUI::RefreshMoney() { ShowMoney(GameData::Money()); }

// Displays the value it is given instead of reading GameData, so the registered callback shows the
// figure it was sent; RefreshChips passes in the stored balance.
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
    // Without an alpha group or a running engine the tip appears at once, with no fade.
    if (!group || !engine) {
        return;
    }
    auto& tweens = engine->TweenManager();
    // A tip that is still running is stopped first; otherwise its remaining fade and its final
    // hide would act on the new tip.
    if (tipSequence_) {
        tipSequence_->Kill(false);
    }
    // The fade in works from the group's current alpha, which an interrupted tip may have left
    // anywhere between 0 and 1, so it is put back to 0.
    group->SetAlpha(0);
    auto fade = [&tweens, group](float to, double seconds) {
        return tweens.To<float>([group] { return group->Alpha(); },
                                [group](const float& a) { group->SetAlpha(a); }, to, seconds);
    };
    auto tips = tips_effect->GetHandle();
    // The steps run in the order they are appended: fade in, hold, fade out, hide. A tip thus
    // lasts twice kTipFadeSeconds plus kTipHoldSeconds.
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

// ---- payouts ----

engine::Vec3 TopUI::World(engine::Vec2 canvasPoint) const { return EffectSpace::CanvasToWorld(Owner(), canvasPoint); }

void TopUI::PlayIconFlyEffect(std::function<void()> callback, CurrencyType type, float amount, bool isSlots) {
    flights.PlayIconFlyEffect(std::move(callback), type, amount, isSlots);
}

void TopUI::PlayCoinFlyEffect(std::function<void()> callback, int chipsAmount, float moneyAmount) {
    flights.PlayCoinFlyEffect(std::move(callback), chipsAmount, moneyAmount);
}

void TopUI::PlaySpinFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos,
                            const SpriteRef& icon, CurrencyType type, float amount) {
    if (!fly_Effect) {
        Debuger::LogError(">>>>>TopUI: no flying prize; the wheel's prize lands at once");
        if (callback) {
            callback();
        }
        return;
    }
    engine::GameObject& object = fly_Effect->Owner();
    if (auto* image = object.GetComponent<engine::ui::Image>()) {
        // The native size follows the sprite, so the sprite has to be set first.
        image->SetSprite(icon.atlas, icon.name);
        image->SetNativeSize();
    }
    // Only chips and money show an amount here. For other types, slot spins included, the callback
    // runs as soon as the prize lands.
    bool withText = type == CurrencyType::chips || type == CurrencyType::money;
    engine::Handle<engine::GameObject> flying = object.GetHandle();
    object.SetActive(true);
    // The points arrive in canvas coordinates and the effect flies in world space, so both are
    // converted first. On landing the callback takes one path only: with a text it is handed to
    // StartText and waits for the text's end, otherwise it runs directly.
    fly_Effect->Init(World(beginPos), World(endPos), [this, flying, withText, type, amount, callback] {
        if (auto* landed = flying.Get()) {
            landed->SetActive(false);
        }
        if (withText) {
            flights.StartText(type, amount, callback);
        } else if (callback) {
            callback();
        }
    });
    fly_Effect->Play();
}

// The active flag doubles as the busy mark, so no separate list of flights is kept. With three
// icons and the first two in flight, the third is taken; another request before one lands returns
// false and its callback is not run.
bool TopUI::FlyFirstIdle(const std::vector<FlyEffect*>& pool, std::function<void()> callback,
                         engine::Vec2 beginPos, engine::Vec2 endPos) {
    for (auto* icon : pool) {
        if (icon->Owner().ActiveSelf()) {
            continue;
        }
        engine::Handle<engine::GameObject> flying = icon->Owner().GetHandle();
        icon->Owner().SetActive(true);
        icon->Init(World(beginPos), World(endPos), [flying, callback] {
            // Hiding the icon first makes it idle again before the callback runs, so a callback
            // that starts the next flight can already reuse it.
            if (auto* landed = flying.Get()) {
                landed->SetActive(false);
            }
            if (callback) {
                callback();
            }
        });
        icon->Play();
        return true;
    }
    Debuger::Log(">>>>>TopUI: every icon of the pool is flying; this flight is skipped");
    return false;
}

void TopUI::PlayDiceFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos) {
    FlyFirstIdle(dice_fly_Effects, std::move(callback), beginPos, endPos);
}

void TopUI::PlayBlitzFlyAnim(std::function<void()> callback, engine::Vec2 beginPos, engine::Vec2 endPos) {
    // Blitz icons have a pool of their own, so dice icons in flight do not hold up a blitz flight.
    FlyFirstIdle(blitz_fly_Effects, std::move(callback), beginPos, endPos);
}

void TopUI::PlayBlitzOpenUIAnim(std::function<void()> callback) {
    if (!anim_blitz_open) {
        if (callback) {
            callback();
        }
        return;
    }
    anim_blitz_open->Play();
    // The completion is timed by the clip's length, not reported by the controller, so a longer
    // clip delays the callback with it. Without a clip the delay is 0.
    double length = anim_blitz_open->clip ? anim_blitz_open->clip->Length() : 0;
    engine::Handle<engine::GameObject> anim = anim_blitz_open->Owner().GetHandle();
    GameTool::DelayAction(
        [anim, callback] {
            // The object may be gone after the delay; the callback runs either way, so the
            // caller's flow does not depend on it.
            if (auto* object = anim.Get()) {
                object->SetActive(false);
            }
            if (callback) {
                callback();
            }
        },
        length);
}

void TopUI::PlayChipfVFX() {
    // A missing object and an object without a burst both end up as null here, so one check covers
    // the two cases.
    auto* burst = chips_vfx ? chips_vfx->GetComponent<engine::ParticleBurst>() : nullptr;
    if (burst) {
        burst->Play();
    }
}

}  // namespace game
