/*
 * Keeps a label, image or button in step with the loaded string table. Awake remembers the
 * rich-text font and subscribes to the table signal, and each signal runs LoadLanguage, which
 * picks the refresh by the components found on the object. Image keys pass through two lookups:
 * the table gives an image name, and the current language's folder gives the atlas that must hold
 * it.
 */
#include "game/i18n/LanguageHelper.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiServices.h"
#include "engine/ui/WidgetRegistry.h"
#include "game/i18n/FontSlots.h"
#include "game/i18n/LanguageConst.h"

namespace game {
namespace {

// Localized images live in one atlas per language.
void SplitImagePath(const std::string& path, std::string& atlas, std::string& name) {
    // Splits at the last slash: "LanguageTextures/Hindi/play" gives atlas "LanguageTextures/Hindi"
    // and name "play". A path without a slash has an empty atlas.
    auto slash = path.rfind('/');
    atlas = slash == std::string::npos ? std::string() : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void LanguageHelper::RegisterWidget() {
    engine::ui::WidgetRegistry::Register("LanguageHelper", [](engine::GameObject& object,
                                                              engine::ui::PropertyReader& properties) {
        Keys keys;
        keys.key = properties.String("key").value_or("");
        keys.hightlightkey = properties.String("hightlightkey").value_or("");
        keys.pressedkey = properties.String("pressedkey").value_or("");
        keys.selectedkey = properties.String("selectedkey").value_or("");
        keys.disabledkey = properties.String("disabledkey").value_or("");
        object.AddComponent<LanguageHelper>(std::move(keys));
    });
}

void LanguageHelper::Awake() {
    // Stored once, before any refresh can swap the font, so FontFor can still find the Latin slot
    // after a change to Hindi. It stays empty for plain labels, and RefreshLabel then leaves their
    // font alone.
    if (auto* text = Owner().GetComponent<engine::ui::Text>(); text && text->RichText()) {
        origin_ = text->Font();
    }
    // In English the element keeps what its layout gave it until the next table signal.
    if (LanguageConst::sysLanguage != GameLanguage::English) {
        LoadLanguage();
    }
    // Tied to this component, so a destroyed label is never touched.
    LocalizationManager::Instance().AddOnReadLanguageOver([this] { LoadLanguage(); }, GetHandle());
}

std::optional<std::string> LanguageHelper::FindLocalizedImage(const std::string& name) const {
    std::string atlas;
    std::string sprite;
    SplitImagePath(LocalizationManager::Instance().LocalizedImagePath(name), atlas, sprite);
    // Without a renderer no sprite can be looked up, so the image counts as missing and callers
    // keep the current one.
    auto* renderer = engine::ui::CurrentRenderer();
    if (!renderer || !renderer->FindSprite(atlas, sprite)) {
        return std::nullopt;
    }
    return atlas + "/" + sprite;
}

// A button's images come first, and a false result ends the refresh before its label is touched.
// The plain image path runs only when the object has neither a button nor a text, because a
// button's image was already handled.
void LanguageHelper::LoadLanguage() {
    auto* button = Owner().GetComponent<engine::ui::Button>();
    if (button && !RefreshButtonImages()) {
        return;
    }
    if (Owner().GetComponent<engine::ui::Text>()) {
        RefreshLabel();
        return;
    }
    if (!button) {
        RefreshImage();
    }
}

bool LanguageHelper::RefreshButtonImages() {
    auto* button = Owner().GetComponent<engine::ui::Button>();
    auto* image = Owner().GetComponent<engine::ui::Image>();
    if (!image) {
        return true;  // a text button: its label refreshes below
    }
    using State = engine::ui::Button::State;
    const std::pair<const std::string*, State> states[] = {
        {&hightlightkey, State::Highlighted}, {&pressedkey, State::Pressed},
        {&selectedkey, State::Selected},      {&disabledkey, State::Disabled}};
    // Replacements are collected first and applied only after every lookup has succeeded, so a
    // missing sprite leaves the button entirely in its old language rather than half changed.
    std::vector<std::pair<State, std::string>> replaced;
    for (const auto& [stateKey, state] : states) {
        std::string name = stateKey->empty() ? std::string() : LocalizationManager::Instance().Get(*stateKey);
        // An unset key or a name missing from the table skips just this state, which keeps its
        // current sprite.
        if (name.empty()) {
            continue;
        }
        auto found = FindLocalizedImage(name);
        if (!found) {
            return false;
        }
        replaced.emplace_back(state, *found);
    }
    std::string name = key.empty() ? std::string() : LocalizationManager::Instance().Get(key);
    // The main image is required, unlike the states: an empty name stops the refresh with no
    // sprite changed yet.
    if (name.empty()) {
        return false;
    }
    auto found = FindLocalizedImage(name);
    if (!found) {
        return false;
    }
    std::string atlas;
    std::string sprite;
    SplitImagePath(*found, atlas, sprite);
    image->SetSprite(atlas, sprite);
    for (const auto& [state, path] : replaced) {
        SplitImagePath(path, atlas, sprite);
        button->SetStateSprite(state, atlas, sprite);
    }
    return true;
}

void LanguageHelper::RefreshLabel() {
    auto* text = Owner().GetComponent<engine::ui::Text>();
    if (text->RichText() && !origin_.empty()) {
        // In Hindi a font without a twin yields nothing, and the label keeps the font it has.
        if (auto font = FontSlots::FontFor(origin_, LanguageConst::sysLanguage)) {
            text->SetFont(std::string(*font));
        }
    }
    text->SetText(LocalizationManager::Instance().Get(key));
}

void LanguageHelper::RefreshImage() {
    auto* image = Owner().GetComponent<engine::ui::Image>();
    if (!image || key.empty()) {
        return;
    }
    std::string name = LocalizationManager::Instance().Get(key);
    // An unknown key comes back from Get as an empty string, and the current image then stays.
    if (name.empty()) {
        return;
    }
    if (auto found = FindLocalizedImage(name)) {
        std::string atlas;
        std::string sprite;
        SplitImagePath(*found, atlas, sprite);
        image->SetSprite(atlas, sprite);
    }
}

}  // namespace game
