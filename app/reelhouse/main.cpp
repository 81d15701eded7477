// The game: boots the engine and the app core and runs until closed.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/reelhouse/CommandLine.h"
#include "app/reelhouse/EmbeddedServer.h"
#include "app/reelhouse/GameBoot.h"
#include "base/FileUtil.h"
#include "engine/Device.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRoot.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/server/ServerHooks.h"

namespace {

// Makes the player's data folder owner-only, saying so when an older one was
// open to others. False (with a line on stderr) when it cannot be used.
bool OpenDataFolder(const std::filesystem::path& dataDir) {
    // The result has three outcomes: no value means the folder is unusable and start-up ends,
    // narrowed counts the entries whose access was tightened, and refused counts those that could
    // not be. The last two are reported, yet the game goes on.
    auto sweep = base::MakeOwnerOnlyDataFolder(dataDir);
    if (!sweep) {
        std::fprintf(stderr, "reelhouse: cannot use the data folder %s: it is not a folder or cannot be made\n",
                     dataDir.c_str());
        return false;
    }
    if (sweep->narrowed > 0) {
        std::string note = "the data folder " + dataDir.string() + " was open to other users; " +
                           std::to_string(sweep->narrowed) + " of its entries are now owner-only";
        // Written to stderr as well as the log, so the user is told whatever the log does.
        std::fprintf(stderr, "reelhouse: %s\n", note.c_str());
        engine::Log::Info(">>>>>" + note);
    }
    if (sweep->refused > 0) {
        std::string note = std::to_string(sweep->refused) + " entries of the data folder " + dataDir.string() +
                           " could not be made owner-only";
        std::fprintf(stderr, "reelhouse: %s\n", note.c_str());
        engine::Log::Error(">>>>>" + note);
    }
    return true;
}

}  // namespace

// Start-up runs in a fixed order: data folder, settings, server address, then display, engine and
// scene, each using what came before. The exit code is 2 for a bad command line or a script that
// cannot start, 1 for a later failure or a failed script step, and 0 otherwise.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::ParseCommandLine(args, error);
    if (!line) {
        std::fprintf(stderr, "reelhouse: %s (--help lists the options)\n", error.c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    game::Debuger::SetEnableLog(REELHOUSE_DEBUG_LOG != 0 || line->log);

    // Whatever this process creates (the embedded server's database, the
    // libraries' side files, screenshots) is owner-only, like the data folder.
    ::umask(077);
    if (!OpenDataFolder(line->dataDir)) {
        return 1;
    }

    // The file lies in the data folder, so it is read only after OpenDataFolder has accepted that
    // folder.
    const auto settingsFile = line->dataDir / "settings.json";
    engine::Settings settings;
    settings.LoadFile(settingsFile);

    // Declared before the display, the engine and the UI, so it is destroyed after them. Its
    // destructor stops the server on each way out of main, including the early returns.
    app::EmbeddedServer embeddedServer;
    if (line->serverUrl.empty()) {
        // Without --seed the embedded server gets seed 1.
        if (auto failure = embeddedServer.Start(line->dataDir, line->seed.value_or(1), settings, settingsFile)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            return 1;
        }
    } else {
        // Only the API address is replaced here; the page addresses and secrets that the embedded
        // server would set keep whatever the settings file holds.
        settings.Set("server.url", app::ApiBaseUrl(line->serverUrl));
    }
    // The settings are passed on only now, once server.url has its final value for this run.
    game::ConstantsTool::UseSettings(settings);
    engine::Prefs::Shared().Open(line->dataDir);
    engine::Device::Shared().Load(line->dataDir, settings);

    engine::Display display;
    engine::Display::Options displayOptions;
    displayOptions.headless = line->headless;
    displayOptions.width = line->windowWidth;
    displayOptions.height = line->windowHeight;
    displayOptions.spriteCacheDir = (line->dataDir / "sprite_cache").string();
    if (auto failure = display.Open(displayOptions)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }

    engine::EngineOptions options;
    options.simulated = line->simulated;
    // The 1.0 forces a floating-point division; 1 / 60 in whole numbers would be 0. At the default
    // 60 a simulated frame lasts about 0.0167 s.
    options.simulatedDt = 1.0 / line->frameRate;
    options.targetFrameRate = line->frameRate;
    options.maxFrames = line->frames;
    engine::Engine engine(options);
    engine::ui::UiRoot ui(engine, display.GetRenderer(), {.sdlInput = true});
    // The callbacks here and below capture locals of main by reference, so display, engine and ui
    // must outlive the run loop. Events are pumped first so that DispatchInput works on what has
    // just arrived.
    engine.SetEventPump([&] {
        display.PumpEvents(engine);
        ui.DispatchInput();
    });
    display.SetDrawer([&](engine::Renderer& renderer) { ui.Draw(renderer); });
    engine.SetPresenter([&] { display.Present(); });

    engine::Log::Info(">>>>>reelhouse started, data in " + line->dataDir.string());
    // Whatever the log switch, an operator learns which server the login chain could not use.
    game::ServerHooks::Get().reportChainFailure = [](const std::string& failure) {
        std::fprintf(stderr, "reelhouse: %s\n", failure.c_str());
    };
    // The failure hook above has to be in place by now, since booting starts the login chain
    // itself when there are no screens.
    if (auto failure = app::BootMainScene(engine, settings, line->dataDir)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    // Started after the scene is built, as its actions and checks need something to work on.
    // Failing to start gives 2, unlike a step that fails during the run, which gives 1.
    if (!line->script.empty() && !ui.StartScript(line->script, line->screenshotDir)) {
        std::fprintf(stderr, "reelhouse: %s\n", ui.ScriptFailure().c_str());
        return 2;
    }
    engine.Run();
    engine::Log::Info(">>>>>reelhouse stopped after " + std::to_string(engine.Clock().FrameCount()) + " frames");
    // A script failure does not surface until Run has returned, so the result is checked here and
    // becomes the exit code.
    if (ui.ScriptFailed()) {
        std::fprintf(stderr, "reelhouse: %s\n", ui.ScriptFailure().c_str());
        return 1;
    }
    return 0;
}
