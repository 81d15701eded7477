#pragma once

// The whole client stack (engine, stores, device library, APIManager) against
// a reference server started in-process on a loopback port. Both read one
// test clock, so the test moves the time of client and server together.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/KLUtils.h"
#include "game/server/APIManager.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "gameserver/GameServer.h"
#include "platform/desktop/DesktopDeviceLibrary.h"
#include "support/InProcessServer.h"
#include "support/LogCapture.h"
#include "support/ServerClientHooks.h"
#include "support/SimulatedEngine.h"
#include "support/TempDir.h"

namespace integration {

// The one clock of a test, read by the client's engine and by the server.
class SharedClock final : public engine::WallClock {
public:
    double UtcSeconds() const override { return static_cast<double>(now.load()); }
    int ZoneOffsetSeconds(double) const override { return 0; }
    std::atomic<std::int64_t> now{testsupport::kServerStartTime};
};

class ClientServerFixture : public ::testing::Test {
protected:
    void TearDown() override {
        StopClient();
        server_.reset();
    }

    void StartServer(const testsupport::ServerCustomizer& customize = {}) {
        server_ = testsupport::StartInProcessServer(
            root_.Path() / "server", 11, [clock = clock_] { return clock->now.load(); }, customize);
    }

    // Starts the client as a fresh process would: stores reopened, managers created.
    void StartClient(std::function<void()> beforeManagers = {}) {
        engine::Prefs::Shared().Open(root_.Path() / "client");
        engine::Settings settings;
        settings.Set("server.url", server_->ApiUrl());
        settings.Set("secrets.auth_key", authKeyOverride_.empty() ? server_->AuthKey() : authKeyOverride_);
        settings.Set("general.base_url", server_->GeneralBaseUrl());
        settings.Set("general.app_key", server_->GeneralAppKey());
        settings.Set("secrets.general_secret_key", server_->GeneralSecretKey());
        for (const auto& [key, value] : extraSettings_) {
            settings.Set(key, value);
        }
        settings.Set("device.language", "English");
        settings.Set("device.locale", "en-US");
        settings.Set("device.time_zone", "Asia/Jakarta");
        game::ConstantsTool::UseSettings(settings);
        engine::Device::Shared().Load(root_.Path() / "client", settings);
        game::KLUtils::Reset();
        game::KLUtils::SetDeviceLibrary(std::make_shared<platform::DesktopDeviceLibrary>(settings));
        game::GameDeviceInfo::Reload();

        engine_ = std::make_unique<engine::Engine>(testsupport::SimulatedOptions(clock_));
        testsupport::ResetServerClientHooks();
        game::ServerHooks::Get().showConnectionLost = [this] { ++connectionLost_; };
        if (beforeManagers) {
            beforeManagers();
        }
        api_ = &engine_->SceneRoot().CreateChild("Managers").AddComponent<game::APIManager>();
        game::ServerPlayerData::InstallGameDataHooks();
    }

    void StopClient() {
        api_ = nullptr;
        engine_.reset();
        game::KLUtils::Reset();
        testsupport::ResetServerClientHooks();
        engine::Prefs::Shared().Close();
    }

    void RestartClient(std::function<void()> beforeManagers = {}) {
        StopClient();
        connectionLost_ = 0;
        ClearLog();
        StartClient(std::move(beforeManagers));
    }

    // Runs frames of 1/60 s (waiting briefly on the network each frame) until
    // the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            engine_->Frame(1.0 / 60.0);
            engine::Http::Shared().Poll(5);
        }
        return done();
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Frame(1.0 / 60.0);
            engine::Http::Shared().Poll(2);
        }
    }

    // Runs until no request is in flight and no attempt is waiting to resume,
    // for a few frames in a row (an answer's handler may send the next request).
    void Settle() {
        int quietFrames = 0;
        RunUntil([&] {
            bool quiet = engine::Http::Shared().ActiveCount() == 0 && engine_->Tasks().Count() == 0;
            quietFrames = quiet ? quietFrames + 1 : 0;
            return quietFrames >= 3;
        });
    }

    bool LoginToConfig() {
        api_->UpgradeCheck();
        return RunUntil([this] { return api_->API_State() == game::APIState::config && HasLog("state: config"); });
    }

    bool HasLog(const std::string& part) const { return log_.Contains(part); }
    int CountLog(const std::string& part) const { return log_.Count(part); }
    std::vector<std::string> LogLines(const std::string& part) const { return log_.LinesWith(part); }
    void ClearLog() { log_.Clear(); }

    // An operator action on the server that must succeed.
    nlohmann::json Admin(const std::string& action, const nlohmann::json& input);

    // Made first and removed last: the client's stores and the server's data live in it.
    testsupport::TempDir root_;
    testsupport::LogCapture log_;
    std::shared_ptr<SharedClock> clock_ = std::make_shared<SharedClock>();
    std::unique_ptr<gameserver::GameServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    game::APIManager* api_ = nullptr;
    int connectionLost_ = 0;
    std::string authKeyOverride_;
    std::vector<std::pair<std::string, nlohmann::json>> extraSettings_;
};

}  // namespace integration
