/*
 * Gives posters and observers shared constants for notification names, plus static shortcuts that
 * forward to the default centre. Names are matched by exact text, so both sides should use the
 * constants rather than retype the strings. Subscribing here only puts a component on the delivery
 * list; it reacts only if it is also a NotificationObserver with a handler registered under the
 * same name.
 */
#pragma once

#include <any>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace game {

// The names of the app's notifications and shortcuts to the default centre.
class NotificationExtansion {
public:
    static constexpr std::string_view MSGT_Log = "Log";
    static constexpr std::string_view MSGT_LogWarning = "LogWarning";
    static constexpr std::string_view MSGT_LogError = "LogError";
    static constexpr std::string_view MSGT_UpgradeCheckBegin = "UpgradeCheckBegin";
    static constexpr std::string_view MSGT_UpgradeCheckEnd = "UpgradeCheckEnd";
    static constexpr std::string_view MSGT_LoginBegin = "LoginBegin";
    static constexpr std::string_view MSGT_LoginEnd = "LoginEnd";
    static constexpr std::string_view MSGT_ConfigDataBegin = "ConfigDataBegin";
    static constexpr std::string_view MSGT_ConfigDataEnd = "ConfigDataEnd";
    static constexpr std::string_view MSGT_RequestErrorInfo = "RequestErrorInfo";
    static constexpr std::string_view MSGT_UpdateBalance = "UpdateBalance";
    static constexpr std::string_view MSGT_OnSyncCompleted = "OnSyncCompleted";
    static constexpr std::string_view MSGT_OnPassDayCompleted = "OnPassDayCompleted";
    static constexpr std::string_view MSGT_CashDataUpdate = "CashDataUpdate";
    // The text drops the identifier's inner underscore: it is "RefreshSpinItems", not
    // "Refresh_SpinItems". The other Refresh names follow the same pattern.
    static constexpr std::string_view MSGT_Refresh_SpinItems = "RefreshSpinItems";
    static constexpr std::string_view MSGT_Refresh_Slots = "RefreshSlots";
    static constexpr std::string_view MSGT_Refresh_Dice = "RefreshDice";
    static constexpr std::string_view MSGT_Refresh_Lotto = "RefreshLotto";
    static constexpr std::string_view MSGT_Orangic_Finish = "OrangicFinish";

    // Registers the observer under each name, in the order given.
    static void AddObserver(engine::Component& observer, std::initializer_list<std::string_view> names);
    // The views need to stay valid only during the call, since the centre copies a new name into
    // its own key.
    static void AddObserver(engine::Component& observer, const std::vector<std::string_view>& names);
    static void PostNotification(engine::Component* sender, std::string_view name, std::any data = {});
};

}  // namespace game
