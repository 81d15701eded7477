#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageDecision.h"
#include "game/i18n/StringTableParser.h"

namespace game {

// Where the app's read-only data lies, by the platform's conventions.
enum class ContentPlatform { Android, IPhone, Other };

// The string tables and the language choice. One instance for the process,
// created on first use; everything runs on the main thread.
class LocalizationManager {
public:
    using Callback = std::function<void()>;

    static LocalizationManager& Instance();

    // The start-up language from the device, before any table is loaded.
    void InitLanguage();
    // Same, with the device's language name given (what InitLanguage reads).
    void InitLanguage(std::string_view deviceLanguage);

    // Loads the table of a language; run the task on the caller's component.
    // A non-first load of the stored language, or one while another load runs,
    // only calls complete. complete may be empty; it runs whether or not the
    // file could be read.
    engine::Task LoadLanguageConfig(GameLanguage languagename, bool isfirst, Callback complete);

    // The final language once the server configuration is known, then its
    // load (always a first load). When the player has to choose, the chooser
    // set by SetLanguageChooser gets comp and starts the load itself; without
    // a chooser the load goes on with the chooser's default language.
    engine::Task LoadFinalLanguage(FinalLanguageInputs inputs, Callback comp);
    // Opens the language choice in first-time mode; it must run comp after its load.
    void SetLanguageChooser(std::function<void(Callback comp)> chooser) { chooser_ = std::move(chooser); }

    // For screens shown before the login chain has loaded a table (the upgrade
    // prompt): reads the start-up language's table when none is loaded yet,
    // without recording it as the player's language, and tells the listeners.
    // False (and a log line) when no table is loaded and the file cannot be read.
    bool LoadStartupTable();

    // Replaces the table with the parsed file.
    void Read(std::string_view content);
    // Sets the number locale of the current language and tells the listeners.
    void OnReloadLanguage();
    void OnReadLanguageOver();

    // The text of a key with its escapes applied; "" (and a log line) when absent.
    std::string Get(const std::string& key) const;
    // The resource path of a localized image of the last language loaded.
    std::string LocalizedImagePath(std::string_view name) const;

    // Called after every table load, until disconnected or (with an owner) until the owner is gone.
    engine::Connection AddOnReadLanguageOver(Callback listener, engine::Handle<engine::Component> owner = {});

    const StringTable& StringDict() const { return stringDict_; }
    const std::string& LanguageResourceDir() const { return languageResourceDir_; }
    bool IsLoading() const { return isloading_; }

    // The URL prefix of the read-only data folder, on this build's platform.
    static std::string AppContentPath();
    static std::string AppContentPath(ContentPlatform platform, const std::string& dataPath,
                                      const std::string& assetDir);
    // The amount as currency of the number locale, with two decimals.
    static std::string ToCurrency(float amount);

    static constexpr char STX = '\x02';
    static constexpr std::string_view oldSJ = "\\t";
    static constexpr std::string_view newSJ = "\u3000";
    static constexpr std::string_view oldHH = "\\n";
    static constexpr std::string_view newHH = "\n";

    LocalizationManager() = default;

private:
    std::string languageResourceDir_;
    StringTable stringDict_;
    bool isloading_ = false;
    engine::Signal<> onReadLanguageOver_;
    std::function<void(Callback)> chooser_;
};

}  // namespace game
