/*
 * Owns the current string table and everything that changes with it: the language, number locale
 * and image folder. InitLanguage only picks a language and empties the table; LoadStartupTable or
 * LoadLanguageConfig then reads one, and both end in OnReloadLanguage, which sets the locale and
 * signals the listeners. LoadFinalLanguage decides the language after login and either hands over
 * to the chooser or loads directly. Get, LocalizedImagePath and ToCurrency read the resulting
 * state.
 */
#include "game/i18n/LocalizationManager.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Device.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/i18n/DecimalDigits.h"
#include "game/i18n/LanguageConst.h"

namespace game {
namespace {

// The desktop build keeps its data in a plain folder, whatever platform it
// answers as to the native bridges.
constexpr ContentPlatform kBuildContentPlatform = ContentPlatform::Other;

constexpr std::string_view kFileScheme = "file://";

// Reads a local data URL: a "file://" URL or a plain path. Archive URLs of the
// phone platforms cannot be read on this build and read as missing.
std::optional<std::string> ReadContentUrl(std::string_view url) {
    std::string_view path = url;
    if (path.substr(0, kFileScheme.size()) == kFileScheme) {
        path.remove_prefix(kFileScheme.size());
    } else if (path.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return content.str();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would never
    // end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Clears the loading flag however the load task ends, cancelled included, so
// a load stopped with its owner never blocks later loads.
class LoadingFlag {
public:
    explicit LoadingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadingFlag() { flag_ = false; }
    // A copy would clear the flag when destroyed, while the original load was still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::InitLanguage() {
    InitLanguage(engine::Device::Shared().Facts().systemLanguage);
}

void LocalizationManager::InitLanguage(std::string_view deviceLanguage) {
    // Emptying the table makes a following LoadStartupTable read a file instead of returning
    // early.
    stringDict_.clear();
    LanguageConst::sysLanguage = StartupLanguage(LanguageConst::sysLanguage, deviceLanguage);
    if (!GameLanguageFromValue(GameLanguageValue(LanguageConst::sysLanguage))) {
        LanguageConst::sysLanguage = GameLanguage::English;
    }
    // When no locale matches the name, the previous one stays until OnReloadLanguage sets it from
    // the language itself.
    if (auto locale = NumberLocale::ForEnglishDisplayName(GameLanguageName(LanguageConst::sysLanguage))) {
        LanguageConst::sysCulture = *locale;
    }
}

engine::Task LocalizationManager::LoadLanguageConfig(GameLanguage languagename, bool isfirst,
                                                     Callback complete) {
    // A repeat of the stored language, or a request during a running load, completes at once
    // without reading. A first load skips both checks, since the stored language may match while
    // its table has not been read yet.
    if (!isfirst && (GameLanguageValue(languagename) == GameData::PlayerUILanguage() || isloading_)) {
        if (complete) {
            complete();
        }
        co_return;
    }
    LoadingFlag loading(isloading_);
    const std::string name(GameLanguageName(languagename));
    Debuger::Log(">>>>>Change language, current language is " + name);
    // Language and folder are set before the table signal, because OnReloadLanguage derives the
    // locale from one and listeners build image paths from the other.
    LanguageConst::sysLanguage = languagename;
    GameData::SetPlayerUILanguage(GameLanguageValue(languagename));
    languageResourceDir_ = name;

    const std::string url = AppContentPath() + name + ".bytes";
    // Like a request, the read answers in a later frame.
    co_await engine::NextFrame();
    if (auto content = ReadContentUrl(url)) {
        Read(*content);
        OnReloadLanguage();
    } else {
        Debuger::LogError(">>>>>language table cannot be read, the previous table stays: " + url);
    }
    // Called after a failed read as well, so whoever waits for the language can go on.
    if (complete) {
        complete();
    }
    isloading_ = false;
    co_await engine::NextFrame();
}

engine::Task LocalizationManager::LoadFinalLanguage(FinalLanguageInputs inputs, Callback comp) {
    const FinalLanguageDecision decision = DecideFinalLanguage(inputs);
    // The chooser takes over the callback, and no table is loaded here. With no chooser set, the
    // default offered by the decision is loaded instead.
    if (decision.askPlayer && chooser_) {
        chooser_(std::move(comp));
        co_return;
    }
    // Passing true as isfirst matters for returning players: their stored language often equals
    // the decided one, and the load would otherwise be skipped.
    co_await LoadLanguageConfig(decision.language, true, std::move(comp));
}

bool LocalizationManager::LoadStartupTable() {
    // A filled table counts as loaded, whichever language it holds, so repeated calls cost
    // nothing.
    if (!stringDict_.empty()) {
        return true;
    }
    const std::string name(GameLanguageName(LanguageConst::sysLanguage));
    const std::string url = AppContentPath() + name + ".bytes";
    auto content = ReadContentUrl(url);
    if (!content) {
        Debuger::LogError(">>>>>language table cannot be read: " + url);
        return false;
    }
    languageResourceDir_ = name;
    Read(*content);
    OnReloadLanguage();
    return true;
}

void LocalizationManager::Read(std::string_view content) {
    stringDict_ = ParseStringTable(content);
}

void LocalizationManager::OnReloadLanguage() {
    // The locale comes before the signal so that listeners formatting numbers already get the new
    // separators.
    LanguageConst::sysCulture = NumberLocale::ForLanguage(LanguageConst::sysLanguage);
    OnReadLanguageOver();
    Debuger::Log(">>>>>language reload\uFF0Ccurrent language is " + languageResourceDir_);
}

void LocalizationManager::OnReadLanguageOver() { onReadLanguageOver_.Emit(); }

std::string LocalizationManager::Get(const std::string& key) const {
    const auto found = stringDict_.find(key);
    if (found == stringDict_.end()) {
        Debuger::LogError(">>>>>Key not exits:" + key);
        return "";
    }
    // The replacements work on a copy made for each call, so the table keeps its raw text.
    std::string text = found->second;
    ReplaceAll(text, oldSJ, newSJ);
    ReplaceAll(text, oldHH, newHH);
    return text;
}

std::string LocalizationManager::LocalizedImagePath(std::string_view name) const {
    return "LanguageTextures/" + languageResourceDir_ + "/" + std::string(name);
}

engine::Connection LocalizationManager::AddOnReadLanguageOver(Callback listener,
                                                              engine::Handle<engine::Component> owner) {
    return onReadLanguageOver_.Connect(std::move(listener), owner);
}

std::string LocalizationManager::AppContentPath() {
    return AppContentPath(kBuildContentPlatform, LanguageConst::DataPath, LanguageConst::AssetDir);
}

std::string LocalizationManager::AppContentPath(ContentPlatform platform, const std::string& dataPath,
                                                const std::string& assetDir) {
    switch (platform) {
        case ContentPlatform::IPhone:
            return dataPath + "/Raw/";
        case ContentPlatform::Android:
            return "jar:file://" + dataPath + "!/assets/";
        case ContentPlatform::Other:
            break;
    }
    std::string path = dataPath + "/" + assetDir + "/";
    // Windows paths may hold backslashes; turning them around gives one separator throughout.
    ReplaceAll(path, "\\", "/");
    return path;
}

std::string LocalizationManager::ToCurrency(float amount) {
    const NumberLocale& locale = LanguageConst::sysCulture;
    // The float overload is chosen here, so rounding follows the float's own shortest text.
    const DecimalDigits digits = ToFixedDigits(amount, 2);
    std::string text = digits.negative ? "-" : "";
    // The symbol goes between the sign and the digits: with "$", "," and "." and no space, -1234.5
    // becomes "-$1,234.50".
    text += locale.currencySymbol;
    if (locale.currencySpaced) {
        text += ' ';
    }
    text += locale.GroupDigits(digits.integer) + locale.decimalSeparator + digits.fraction;
    return text;
}

}  // namespace game
