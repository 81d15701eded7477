#pragma once

#include <string>

#include "engine/Timers.h"
#include "game/core/Singleton.h"

namespace game {

// Starts the crash reporter, the attribution and the analytics services when it
// is created at launch, asks for the advertising id and the notification
// permission, receives the attribution service's conversion data and hands the
// install's organic verdict to the player model. Until that verdict is final it
// restarts the attribution service every 2 seconds, which delivers the
// conversion data again.
class ThirdHelper : public Singleton<ThirdHelper> {
public:
    static constexpr double kOrganicCheckInterval = 2.0;

    // The analytics service is ready (becomes true at most once per process).
    static inline bool mInitFireBaseSuccess = false;
    // The offerwall placement in use.
    static inline std::string offerwallPlacement;

    void InitBugly();
    void InitAppsFlyer();
    void InitFireBase();
    static void SendEventToFirebBase(const std::string& name);
    // Stops the repeat once the organic verdict is final, otherwise restarts attribution.
    void CheckOrganicSuccess();
    static void RestartAppsFlyer();
    bool OrganicCheckRunning() const;

    // The attribution service's callbacks.
    static void onConversionDataSuccess(const std::string& conversionData);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& attributionData);
    static void onAppOpenAttributionFailure(const std::string& error);

    // The push service with its five logging callbacks (started when the permission answer is 2).
    static void StartPush();

protected:
    void OnSingletonAwake() override;
    void OnDestroy() override;

private:
    void ApplyLogSwitch();
    void AskNotificationPermission();
    void StartOrganicCheck();

    engine::TimerId organicCheckTimer = 0;
};

}  // namespace game
