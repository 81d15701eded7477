#pragma once

#include <functional>
#include <string>

namespace game {

// Device facts read from the engine once, when first used, and the
// advertising id, which arrives asynchronously after InitIDFA().
class GameDeviceInfo {
public:
    GameDeviceInfo() = delete;

    static const std::string& UDID();
    static const std::string& DeviceName();
    static const std::string& SystemVision();
    static const std::string& BundleID();
    static const std::string& Platform();
    static const std::string& Language();

    // "id_fa" until the platform answers.
    static const std::string& IDFA();
    static bool idfaEnabled();

    // Asks the platform for the advertising id. On the answer the id is kept,
    // idfaEnabled is set and the answer hook runs (the attribution facts are
    // posted from there). A refused request changes nothing.
    static void InitIDFA();
    static void SetOnIDFAAnswered(std::function<void()> hook);

    // Reads the engine's facts again and forgets the advertising id (a new session; tests).
    static void Reload();
};

}  // namespace game
