#pragma once

// What the orders and types of planned results mean to the client's
// machine and wheel, in one place for the plan, its checks and its replay.
namespace gameserver::SlotOrders {

// A spin result's order is the symbol all three reels show, plus one.
inline constexpr int kLose = 1;        // a near-miss, nothing paid
inline constexpr int kChipsFirst = 2;  // symbols 1..6 pay chips
inline constexpr int kChipsLast = 7;
inline constexpr int kJackpot = 8;     // symbol 7, the theme's jackpot icon: money
inline constexpr int kMoneyFirst = 8;  // symbols 7 and 8 pay money
inline constexpr int kMoneyLast = 9;
inline constexpr int kBlitz = 10;  // three blitz symbols: enters the blitz promotion

// A jackpot appointment {theme, time} fires on the spin made with
// kJackpotBase - time rounds left.
inline constexpr int kJackpotBase = 6;

inline constexpr bool IsChips(int order) {
    return order >= kChipsFirst && order <= kChipsLast;
}
inline constexpr bool IsMoney(int order) {
    return order >= kMoneyFirst && order <= kMoneyLast;
}

// Wheel result types.
inline constexpr int kWheelMoney = 1;
inline constexpr int kWheelChips = 2;
inline constexpr int kWheelItemFirst = 5;  // the six spin items
inline constexpr int kWheelItemLast = 10;
inline constexpr int kWheelFruit = 30;  // amount = the fruit's number
inline constexpr int kFruitCount = 25;

inline constexpr bool IsWheelItem(int type) {
    return type >= kWheelItemFirst && type <= kWheelItemLast;
}

// The client stops its wheel on the sector of a result's order: orders 1..6
// are the sectors of spin items 5..10, order 10 the money sector, and 7, 8,
// 9, 11 the chips sector (the fruit face in fruit group B). A result fits
// the layout when its order stops on the sector that shows its type.
inline constexpr bool WheelOrderFits(int order, int type) {
    bool chipsSector = order == 7 || order == 8 || order == 9 || order == 11;
    if (type == kWheelMoney)
        return order == 10;
    if (type == kWheelChips || type == kWheelFruit)
        return chipsSector;
    if (IsWheelItem(type))
        return order == type - kWheelItemFirst + 1;
    return false;
}

}  // namespace gameserver::SlotOrders
