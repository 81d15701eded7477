#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// The four conversion callbacks of the attribution service; each gets a text.
// The conversion data is a JSON object of the install's attribution facts
// ("af_status" is "Organic" or "Non-organic", "media_source" for paid installs).
struct ConversionListener {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// The attribution service: it learns where the install came from and answers
// through the listener, on the main thread and never inside the call that
// asked; the game also reports events with values to it.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void SetDebug(bool on) = 0;
    // The keys identify the app to the service; they are secrets and never logged.
    virtual void Init(const std::string& devKey, const std::string& appId, ConversionListener listener) = 0;
    // Starts (or restarts) the service; every start delivers the conversion data again.
    virtual void Start() = 0;
    // Reports one event; false when it could not be recorded.
    virtual bool SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    // The service's id of this device; empty when it has none.
    virtual std::string GetDeviceId() const = 0;
};

}  // namespace platform
