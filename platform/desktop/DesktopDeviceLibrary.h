#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "platform/DeviceLibrary.h"

namespace platform {

// The desktop device library. Device facts come from engine::Device (itself
// overridable by the "device." settings); the readiness of house ads and the
// second network's ads, the version texts and the attribution id come from the
// "device_library." settings (see assets/settings.example.json), readiness
// answering "N" unless set. Vibration, mail, the store page and the clipboard
// are recorded and logged, nothing leaves the process.
//
// Inbound callbacks are delivered as "tag#$#value#$#action" on a later frame
// on the main thread, through the engine's timers.
class DesktopDeviceLibrary final : public DeviceLibrary {
public:
    struct Call {
        int action = 0;
        int callbackTag = -1;  // -1: not a callback call
        std::string param;
    };

    explicit DesktopDeviceLibrary(engine::Settings settings = {});

    void CallActionVoid(int action, const std::string& param) override;
    void CallActionVoidCallback(int action, int callbackTag, const std::string& param) override;
    std::string CallActionRetstr(int action, const std::string& param) override;
    void SetInboundSink(InboundSink sink) override;

    // Queues the inbound text "tag#$#value#$#action" for the next frame.
    void DeliverCallback(int tag, const std::string& value, int action);
    // Queues an inbound text as it stands (a stand-in may need any form).
    void DeliverText(const std::string& text);

    // Every outbound call, in order.
    const std::vector<Call>& Calls() const { return calls_; }
    const std::string& ClipboardText() const { return clipboard_; }

private:
    struct Inbound {
        InboundSink sink;
    };

    void HandleVoid(int action, const std::string& param);
    std::string Answer(int action) const;
    std::string ReadyAnswer(const char* key) const;

    engine::Settings settings_;
    std::shared_ptr<Inbound> inbound_ = std::make_shared<Inbound>();
    std::vector<Call> calls_;
    std::string clipboard_;
};

}  // namespace platform
