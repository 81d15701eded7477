#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/i18n/LocalizationManager.h"

namespace game {

// Placed on a label, an image or a button that must follow the interface
// language. Whenever a string table finishes loading it refreshes the element:
// the label's text from `key` (and, for rich-text labels, the Latin or
// Devanagari font of the same slot), the image from the localized image named
// by `key`, and a button's state images from the four state keys.
class LanguageHelper : public engine::Component {
public:
    struct Keys {
        std::string key = {};
        std::string hightlightkey = {};
        std::string pressedkey = {};
        std::string selectedkey = {};
        std::string disabledkey = {};
    };

    LanguageHelper() = default;
    // The keys are known before the component wakes, so its first refresh uses them.
    explicit LanguageHelper(Keys keys)
        : key(std::move(keys.key)),
          hightlightkey(std::move(keys.hightlightkey)),
          pressedkey(std::move(keys.pressedkey)),
          selectedkey(std::move(keys.selectedkey)),
          disabledkey(std::move(keys.disabledkey)) {}

    // Lets layout files carry the component: {"kind": "LanguageHelper", "key": "..."}.
    static void RegisterWidget();

    std::string key;
    std::string hightlightkey;
    std::string pressedkey;
    std::string selectedkey;
    std::string disabledkey;

    // Refreshes the element now.
    void LoadLanguage();

    void Awake() override;

    // The rich-text label's font when the component was created.
    const std::string& Origin() const { return origin_; }

private:
    // False when a state image is named but missing: the whole refresh stops.
    bool RefreshButtonImages();
    void RefreshLabel();
    void RefreshImage();
    // The localized image of the name, or nothing when the atlas lacks it.
    std::optional<std::string> FindLocalizedImage(const std::string& name) const;

    std::string origin_;
};

}  // namespace game
