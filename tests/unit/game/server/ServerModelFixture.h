#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/RecordsLogin.h"
#include "game/server/ServerHooks.h"
#include "game/server/AnalyticsHooks.h"
#include "game/server/SlotsHooks.h"
#include "support/ApiManagerTest.h"
#include "support/LogCapture.h"

namespace testsupport {

// The APIManager fixture with the chain steps that leave the process counted
// instead of sent: analytics events, ticker requests and organic reports.
class ServerModelTest : public ApiManagerTest {
protected:
    void SetUp() override {
        ApiManagerTest::SetUp();
        game::AnalyticsHooks::Get().sendEvent = [this](const std::string& name) { events.push_back(name); };
        game::SlotsHooks::Get().requestTickerInfo = [this] { ++tickerRequests; };
        game::AnalyticsHooks::Get().postAFOrganic = [this] { ++organicReports; };
    }

    // A login record with 12 machines, each with `rounds` rounds left.
    static game::LoginResponce LoginWithRounds(int rounds) {
        game::LoginResponce login;
        login.slots_info.status.assign(12, rounds);
        login.slots_info.status_extra.assign(12, 0);
        return login;
    }

    std::vector<std::string> events;
    int tickerRequests = 0;
    int organicReports = 0;
};

}  // namespace testsupport
