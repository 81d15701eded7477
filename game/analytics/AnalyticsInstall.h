#pragma once

namespace game {

// Connects the event reporting to the rest of the game, once at boot after the
// game-server client exists, after the app has handed the services to
// ThirdSdks::Use, and before the login chain starts:
// - GameData's balance, online-time and first-day-spin signals to EventReportManager;
// - the server client's AnalyticsHooks: envelope events, attribution ids,
//   organic verdict, push tags and the notification permission;
// - the ThirdHelper component, which starts the services in the same frame.
void InstallAnalytics();

// Only the GameData connections and the server client's hooks (tests, or a
// client without services). Installing again replaces the connections made before.
void InstallAnalyticsHooks();
void InstallAnalyticsSteps();

}  // namespace game
