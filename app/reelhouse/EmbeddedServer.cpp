/*
 * Runs a GameServer inside the game's process and points the game's settings at it. Start brings
 * the server up first and then copies its addresses and secrets into the settings, so the settings
 * must be handed to their readers after Start has returned. server_ is set only while a server
 * runs, and Stop and ApiUrl both rely on that.
 */
#include "app/reelhouse/EmbeddedServer.h"

#include <exception>

#include "engine/Log.h"
#include "gameserver/GameServer.h"

namespace app {

// Defined here and not in the header, where GameServer is only declared: unique_ptr needs the
// complete type to destroy it.
EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() { Stop(); }

std::optional<std::string> EmbeddedServer::Start(const std::filesystem::path& playerDataDir, std::uint32_t seed,
                                                 engine::Settings& settings,
                                                 const std::filesystem::path& settingsFile) {
    try {
        gameserver::ServerOptions options;
        options.host = "127.0.0.1";
        options.port = 0;
        options.dataDir = playerDataDir / "server";
        options.seed = seed;
        // One player: a small front is plenty.
        options.ioThreads = 1;
        options.threads = 4;
        server_ = std::make_unique<gameserver::GameServer>(std::move(options));
        server_->Start();
    } catch (const std::exception& e) {
        // Drops the half-started server, so ApiUrl gives empty text and Stop does nothing after a
        // failure.
        server_.reset();
        return std::string("reelhouse: the embedded game server could not start: ") + e.what();
    }

    std::string base = server_->BaseUrl();
    settings.Set("server.url", server_->ApiUrl());
    settings.Set("store.page_url", base + "/store");
    settings.Set("legal.terms_url", base + "/terms");
    settings.Set("legal.privacy_url", base + "/privacy");
    settings.Set("legal.ad_privacy_url", base + "/ad-privacy");
    settings.Set("general.base_url", server_->GeneralBaseUrl());
    settings.Set("general.app_key", server_->GeneralAppKey());
    // Must be worked out before the two Set calls below overwrite the old values.
    bool secretChanged = settings.GetString("secrets.auth_key", "") != server_->AuthKey() ||
                         settings.GetString("secrets.general_secret_key", "") != server_->GeneralSecretKey();
    settings.Set("secrets.auth_key", server_->AuthKey());
    settings.Set("secrets.general_secret_key", server_->GeneralSecretKey());
    // New addresses alone do not cause a save. A failed save is only logged, because this run has
    // its secrets in memory.
    if (secretChanged && !settings.SaveFile(settingsFile)) {
        engine::Log::Error(">>>>>the game's settings file could not be written: " + settingsFile.string());
    }
    engine::Log::Info(">>>>>embedded game server at " + server_->ApiUrl());
    return std::nullopt;
}

// May be called repeatedly; the destructor calls it again.
void EmbeddedServer::Stop() {
    if (server_) {
        server_->Stop();
        server_.reset();
    }
}

std::string EmbeddedServer::ApiUrl() const { return server_ ? server_->ApiUrl() : std::string(); }

}  // namespace app
