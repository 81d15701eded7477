#pragma once

#include <functional>

namespace game {

// What the login chain asks of the cash-out (game/redeem/ fills it from its
// registration); an empty hook is skipped.
struct RedeemHooks {
    // After the login (not for organic iOS players): the coupon service is set up.
    std::function<void()> setupCoupon;
    // After the configuration: the cash-out coupon state.
    std::function<void()> initCoupon;

    static RedeemHooks& Get() {
        static RedeemHooks hooks;
        return hooks;
    }
};

}  // namespace game
