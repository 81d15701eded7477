/*
 * Spreads a payout over a pool of flying icons and chains the floating amount text to a landing.
 * Both Play methods resolve their targets first, then send the non-null icons off from one begin
 * point. At most one icon per currency gets the text step as its arrival; the others land
 * silently. The caller's callback thus travels through FlyIcon into StartText and runs as part of
 * the text's completion. When the pool or a target is missing, no icon flies and the payout
 * completes without waiting for a landing.
 */
#include "game/ui/PayoutFlights.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Debuger.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/ScreenHelpers.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyImageEffect.h"

namespace game {
namespace {

// The currencies a payout flight carries: chips, money and slot spins.
bool Flies(CurrencyType type) {
    return type == CurrencyType::chips || type == CurrencyType::money || type == CurrencyType::slots;
}

std::optional<engine::Vec3> WorldOf(engine::GameObject* object) {
    if (!object) {
        return std::nullopt;
    }
    return EffectSpace::WorldPosition(*object);
}

}  // namespace

std::string PayoutFlights::AmountText(CurrencyType type, float amount) {
    std::string number = type == CurrencyType::money ? GameTool::TwoCountNumber(amount) : GameTool::SimplifyNumber(amount);
    return "+" + number;
}

FloatTextEffect* PayoutFlights::TextOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::chips:
            return chips_txt_effect;
        case CurrencyType::money:
            return money_txt_effect;
        case CurrencyType::slots:
            return slots_txt_effect;
        default:
            return nullptr;
    }
}

std::optional<engine::Vec3> PayoutFlights::TargetOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::chips:
            return WorldOf(chips_target);
        case CurrencyType::money:
            return WorldOf(money_target);
        case CurrencyType::slots:
            return WorldOf(fly_end_slots);
        default:
            return std::nullopt;
    }
}

// A missing fly_begin gives a default-constructed vector, so the flight still runs, unlike one
// without a target.
engine::Vec3 PayoutFlights::BeginPoint() const { return WorldOf(fly_begin).value_or(engine::Vec3{}); }

void PayoutFlights::StartText(CurrencyType type, float amount, std::function<void()> callback) const {
    FloatTextEffect* text = TextOf(type);
    if (!text) {
        Debuger::LogError(">>>>>TopUI: no floating text for currency " + std::to_string(static_cast<int>(type)));
        // The caller's flow hangs on this callback, so it runs at once when there is no text whose
        // end could trigger it.
        if (callback) {
            callback();
        }
        return;
    }
    engine::Handle<engine::GameObject> label = text->Owner().GetHandle();
    // A finished text leaves its object inactive, so it has to be switched on again for each
    // payout.
    text->Owner().SetActive(true);
    text->Init();
    text->SetText(AmountText(type, amount), [label, callback] {
        // The label is hidden before the callback runs; the other way round, a callback that
        // starts the same text again would see it hidden straight away.
        if (auto* object = label.Get()) {
            object->SetActive(false);
        }
        if (callback) {
            callback();
        }
    });
    text->Play();
}

void PayoutFlights::FlyIcon(FlyImageEffect& icon, CurrencyType type, engine::Vec3 begin, engine::Vec3 end,
                            std::function<void()> arrived) const {
    // The pool is shared by the currencies, so the sprite is replaced on each flight, before the
    // icon becomes visible.
    if (auto* image = icon.Owner().GetComponent<engine::ui::Image>()) {
        SpriteRef sprite = UIManager::Instance() ? UIManager::Instance()->GetCurrencyIcon(static_cast<int>(type))
                                                 : SpriteRef{};
        image->SetSprite(sprite.atlas, sprite.name);
    }
    icon.Owner().SetActive(true);
    icon.Init(begin, end, std::move(arrived));
    icon.Play();
}

void PayoutFlights::PlayIconFlyEffect(std::function<void()> callback, CurrencyType type, float amount,
                                      bool isSlots) {
    if (!Flies(type)) {
        Debuger::Log(">>>>>TopUI: nothing flies for currency " + std::to_string(static_cast<int>(type)));
        return;
    }
    std::optional<engine::Vec3> target = TargetOf(type);
    if (!target || list_flyImageEffects.empty()) {
        // A top bar without its coins still lets the payout go on.
        Debuger::LogError(">>>>>TopUI: no coins or target to fly; the payout lands at once");
        StartText(type, amount, std::move(callback));
        return;
    }
    // Stays empty unless this is a chips payout of a slot win, the player is in group B and
    // piggyBankTarget is filled and returns a position. Otherwise the icons all go to the normal
    // target.
    std::optional<engine::Vec3> piggy;
    if (type == CurrencyType::chips && isSlots && ScreenHelpers::InGroupB(ABTestType::money_box) && piggyBankTarget) {
        piggy = piggyBankTarget();
    }
    const engine::Vec3 begin = BeginPoint();
    for (std::size_t i = 0; i < list_flyImageEffects.size(); ++i) {
        FlyImageEffect* icon = list_flyImageEffects[i];
        if (!icon) {
            continue;
        }
        // With eight icons and a piggy position, indexes 0 to 2 go to the piggy bank and 3 to 7 to
        // the balance. Null entries count as positions too, so they are not made up for by later
        // icons.
        engine::Vec3 end = piggy && i < static_cast<std::size_t>(kPiggyIcons) ? *piggy : *target;
        std::function<void()> arrived;
        // Only one icon carries the text, otherwise the amount would be shown and the callback run
        // once per icon. With a piggy bank it is one of those landing there.
        if (i == 0) {
            arrived = [this, type, amount, callback] { StartText(type, amount, callback); };
        }
        FlyIcon(*icon, type, begin, end, std::move(arrived));
    }
}

void PayoutFlights::PlayCoinFlyEffect(std::function<void()> callback, int chipsAmount, float moneyAmount) {
    std::optional<engine::Vec3> chipsEnd = TargetOf(CurrencyType::chips);
    std::optional<engine::Vec3> moneyEnd = TargetOf(CurrencyType::money);
    // Both balance targets are required, even when moneyAmount is 0 and only chips would fly.
    if (!chipsEnd || !moneyEnd || list_flyImageEffects.empty()) {
        Debuger::LogError(">>>>>TopUI: no coins or balance icons to fly; the payout lands at once");
        if (callback) {
            callback();
        }
        return;
    }
    const engine::Vec3 begin = BeginPoint();
    bool chipsTextStarted = false;
    bool moneyTextStarted = false;
    for (std::size_t i = 0; i < list_flyImageEffects.size(); ++i) {
        FlyImageEffect* icon = list_flyImageEffects[i];
        if (!icon) {
            continue;
        }
        // Five icons with a moneyAmount of 0.5 fly as chips, money, chips, money, chips; with 0
        // all five are chips.
        bool money = moneyAmount > 0 && i % 2 == 1;
        CurrencyType type = money ? CurrencyType::money : CurrencyType::chips;
        std::function<void()> arrived;
        // The reference selects the flag of this icon's own currency, so the first non-null icon
        // of each starts that currency's text. With both in flight the callback runs once for
        // chips and once for money.
        bool& started = money ? moneyTextStarted : chipsTextStarted;
        if (!started) {
            started = true;
            float amount = money ? moneyAmount : static_cast<float>(chipsAmount);
            arrived = [this, type, amount, callback] { StartText(type, amount, callback); };
        }
        FlyIcon(*icon, type, begin, money ? *moneyEnd : *chipsEnd, std::move(arrived));
    }
}

}  // namespace game
