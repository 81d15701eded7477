#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "game/server/RecordsCommon.h"

namespace engine {
class GameObject;
}

namespace game {

class FlyImageEffect;
class FloatTextEffect;

// The coins of a payout flying to the top bar: every icon of the pool takes
// the currency's icon, bursts out of the start point and flies to the
// balance it adds to (chips, money) or to the slot-spin target; the first
// arrival starts the floating "+amount" of that currency, whose end is the
// payout's completion. Part of the top bar (TopUI), which binds it.
class PayoutFlights {
public:
    // How many chips icons of a slot win fly into the piggy bank (money box group B).
    static constexpr int kPiggyIcons = 3;

    std::vector<FlyImageEffect*> list_flyImageEffects;
    engine::GameObject* fly_begin = nullptr;
    engine::GameObject* fly_end_slots = nullptr;
    engine::GameObject* chips_target = nullptr;  // the balance icons
    engine::GameObject* money_target = nullptr;
    FloatTextEffect* chips_txt_effect = nullptr;
    FloatTextEffect* money_txt_effect = nullptr;
    FloatTextEffect* slots_txt_effect = nullptr;
    // Where the piggy-bank button is, when it can take coins (the function
    // buttons fill it); nothing = no piggy bank to fly to.
    std::function<std::optional<engine::Vec3>()> piggyBankTarget;

    // The pool flies one currency; chips, money and slot spins only (any other
    // type flies nothing and never calls back). With isSlots the first three
    // chips icons go to the piggy bank when there is one.
    void PlayIconFlyEffect(std::function<void()> callback, CurrencyType type, float amount, bool isSlots);
    // The pool flies chips and money together: odd positions are money icons
    // when moneyAmount > 0. The callback runs at the end of each text shown.
    void PlayCoinFlyEffect(std::function<void()> callback, int chipsAmount, float moneyAmount);

    // "+" and the amount as the floating text shows it (money two decimals,
    // chips and slot spins shortened).
    static std::string AmountText(CurrencyType type, float amount);
    // The floating text of a currency; none for other types.
    FloatTextEffect* TextOf(CurrencyType type) const;
    // Starts that currency's floating text with its completion.
    void StartText(CurrencyType type, float amount, std::function<void()> callback) const;
    // Where icons of that currency land (world units of the effects); none for other types.
    std::optional<engine::Vec3> TargetOf(CurrencyType type) const;

private:
    void FlyIcon(FlyImageEffect& icon, CurrencyType type, engine::Vec3 begin, engine::Vec3 end,
                 std::function<void()> arrived) const;
    engine::Vec3 BeginPoint() const;
};

}  // namespace game
