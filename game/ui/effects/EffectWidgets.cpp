/*
 * Lets layout files create effect components by kind name and fill them from properties. A
 * registered reader adds the component, then walks its field list and hands each field to the
 * ReadField overload for its type, which looks up the property of the same name. A missing
 * property leaves the field at its default, and a malformed one is reported through the
 * PropertyReader. Two kinds of reader do more: the fly effects can add a trail, and the scroll
 * page links its dots.
 */
#include "game/ui/effects/EffectWidgets.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetRegistry.h"
#include "game/ui/effects/AlphaInAndOutEffect.h"
#include "game/ui/effects/AlphaWinkEffect.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectCopiers.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/FloatGroupEffect.h"
#include "game/ui/effects/FloatImageEffect.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "game/ui/effects/ImageSwitchEffect.h"
#include "game/ui/effects/MoveInAndOutEffect.h"
#include "game/ui/effects/NumberChangeEffect.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/effects/ScaleCycleEffect.h"
#include "game/ui/effects/ScaleDampEffect.h"
#include "game/ui/effects/UIScrollPage.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::PropertyReader;

// Walks from the object towards the root and asks the nearest LayoutInfo only. If that layout
// lacks the curve the result is null, even when a layout further up has one of that name.
const engine::Curve* LayoutCurve(const GameObject& object, const std::string& name) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (auto* info = node->GetComponent<engine::ui::LayoutInfo>()) {
            return info->FindCurve(name);
        }
    }
    return nullptr;
}

// Tries a string first as a curve of the layout and then as an ease, so a layout curve hides an
// ease of the same name. A value that is not a string must parse as an inline curve. On an error
// the curve keeps its previous value.
void ReadCurve(GameObject& object, PropertyReader& p, std::string_view key, EffectCurve& curve) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) {
        return;
    }
    if (raw->is_string()) {
        std::string name = raw->get<std::string>();
        if (const engine::Curve* named = LayoutCurve(object, name)) {
            // Copies the curve, so the effect does not depend on the layout's own one staying
            // alive.
            curve = EffectCurve(*named);
        } else if (auto ease = engine::EaseFromName(name)) {
            curve = EffectCurve(*ease);
        } else {
            p.Error(key, "\"" + name + "\" is neither an ease nor a curve of the layout");
        }
        return;
    }
    if (auto inline_curve = engine::Curve::FromJson(*raw)) {
        curve = EffectCurve(std::move(*inline_curve));
    } else {
        p.Error(key, "expected an ease name, a curve name or a curve");
    }
}

// ---- one reader per field kind; a field's layout key is its name ----

template <class T>
    requires std::is_arithmetic_v<T>
void ReadField(GameObject&, PropertyReader& p, const char* key, T& field) {
    // bool counts as an integral type too, so it has to be tested before the integer branch.
    if constexpr (std::is_same_v<T, bool>) {
        if (auto value = p.Bool(key)) {
            field = *value;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (auto value = p.Int(key)) {
            field = *value;
        }
    } else if (auto value = p.Float(key)) {
        // Float and double fields share this branch; the cast fits the value to the field's own
        // type.
        field = static_cast<T>(*value);
    }
}

void ReadField(GameObject& object, PropertyReader& p, const char* key, EffectCurve& field) {
    ReadCurve(object, p, key, field);
}

void ReadField(GameObject&, PropertyReader& p, const char* key, engine::Vec3& field) {
    // Three numbers are asked for, so a vector is set as a whole or left as it was.
    if (auto v = p.Numbers(key, 3)) {
        field = {(*v)[0], (*v)[1], (*v)[2]};
    }
}

void ReadField(GameObject&, PropertyReader& p, const char* key, engine::Color& field) {
    if (auto color = p.ColorValue(key)) {
        field = *color;
    }
}

// A sprite list: [[atlas, name], ...].
void ReadField(GameObject&, PropertyReader& p, const char* key, std::vector<SpriteRef>& sprites) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) {
        return;
    }
    // Items are gathered in a separate list, so one bad pair leaves the field untouched: [["a",
    // "b"], ["c"]] fails at the second item and the first is not kept either.
    std::vector<SpriteRef> read;
    bool ok = raw->is_array();
    // Testing ok first keeps the loop from running on a value that is no array, and ends it at the
    // first bad item.
    for (std::size_t i = 0; ok && i < raw->size(); ++i) {
        const auto& item = (*raw)[i];
        ok = item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_string();
        if (ok) {
            read.push_back({item[0].get<std::string>(), item[1].get<std::string>()});
        }
    }
    if (!ok) {
        p.Error(key, "expected a list of [atlas, sprite] pairs");
        return;
    }
    sprites = std::move(read);
}

void ReadField(GameObject&, PropertyReader& p, const char* key, PoolEnums::PoolId& field) {
    if (auto pool = p.Int(key)) {
        // Valid ids run from 0 to Special_3, both included. A pool placed after Special_3 in the
        // enum needs this bound moved, or its id is refused.
        if (*pool < 0 || *pool > static_cast<int>(PoolEnums::PoolId::Special_3)) {
            p.Error(key, "no pool has id " + std::to_string(*pool));
        } else {
            field = static_cast<PoolEnums::PoolId>(*pool);
        }
    }
}

void ReadField(GameObject&, PropertyReader& p, const char* key, NumberChangeEffect::NumberType& field) {
    // Layouts spell the enumerator out by name, so renumbering the enum does not affect them.
    if (auto type = p.Enum<NumberChangeEffect::NumberType>(
            key, {{"IntType", NumberChangeEffect::NumberType::IntType},
                  {"FloatType", NumberChangeEffect::NumberType::FloatType}})) {
        field = *type;
    }
}

void ReadField(GameObject&, PropertyReader& p, const char* key, UIScrollPage::ScrollType& field) {
    if (auto type = p.Enum<UIScrollPage::ScrollType>(key,
                                                      {{"HorizontalType", UIScrollPage::ScrollType::HorizontalType},
                                                       {"VerticalType", UIScrollPage::ScrollType::VerticalType}})) {
        field = *type;
    }
}

void ReadField(GameObject&, PropertyReader& p, const char* key, std::optional<engine::AnimationClip>& field) {
    if (const nlohmann::json* raw = p.Raw(key)) {
        // A clip that does not parse is reported and the optional stays as it was, so a default
        // survives.
        if (auto clip = engine::AnimationClip::FromJson(*raw)) {
            field = std::move(*clip);
        } else {
            p.Error(key, "not an animation clip");
        }
    }
}

void ReadField(GameObject&, PropertyReader& p, const char* key, std::vector<engine::AnimationClip>& field) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) {
        return;
    }
    if (!raw->is_array()) {
        p.Error(key, "expected a list of animation clips");
        return;
    }
    // Unlike the sprite list, this one appends to the field and keeps the good items around a bad
    // one. With a bad item in the middle of three, two clips are added and the error names item 1,
    // counting from 0.
    for (std::size_t i = 0; i < raw->size(); ++i) {
        if (auto clip = engine::AnimationClip::FromJson((*raw)[i])) {
            field.push_back(std::move(*clip));
        } else {
            p.Error(key, "item " + std::to_string(i) + " is not an animation clip");
        }
    }
}

// Adds a T and reads every field of its field list from the layout.
template <class T>
T& ReadFields(GameObject& object, PropertyReader& p) {
    // The component is added before its properties are read, so it exists with its defaults even
    // if some of them are wrong.
    auto& component = object.AddComponent<T>();
    // The overload is picked at compile time from the field's type. A field of a new type needs
    // its own ReadField above, or this does not compile.
    T::Fields(component, [&](const char* key, auto& field) { ReadField(object, p, key, field); });
    return component;
}

template <class T>
void ReadComponent(GameObject& object, PropertyReader& p) {
    // Drops the returned reference, giving a plain function that can be registered directly.
    ReadFields<T>(object, p);
}

// A fly effect may leave a trail: "trail" is its length in seconds, the object
// drawing the points it passed in that time.
template <class T>
void ReadFlyWithTrail(GameObject& object, PropertyReader& p) {
    ReadFields<T>(object, p);
    // Without the property no EffectTrail is added at all.
    if (auto trail = p.Float("trail")) {
        object.AddComponent<EffectTrail>().time = *trail;
    }
}

void ReadScrollPage(GameObject& object, PropertyReader& p) {
    auto& e = ReadFields<UIScrollPage>(object, p);
    // The page dots: the images of the children of the object at that path, in order.
    engine::Handle<UIScrollPage> self = e.GetHandle<UIScrollPage>();
    // The action gets the linked object as an argument and holds the page by handle, so it does
    // nothing if the page is gone by then.
    p.LinkTo("img_page_point", object, [self](GameObject& dots) {
        if (!self) {
            return;
        }
        for (std::size_t i = 0; i < dots.ChildCount(); ++i) {
            // Children without an Image are skipped, so a dot's index counts images, not children:
            // image, text, image gives dots 0 and 1.
            if (auto* image = dots.Child(i).GetComponent<engine::ui::Image>()) {
                self->img_page_point.push_back(image);
            }
        }
    });
}

}  // namespace

void RegisterEffectWidgets() {
    // Layout trees are copied too (pools of effect objects).
    RegisterEffectCopiers();
    using engine::ui::WidgetRegistry;
    // The strings are the kind names used in layout files; renaming one breaks the layouts that
    // mention it.
    WidgetRegistry::Register("AlphaInAndOutEffect", ReadComponent<AlphaInAndOutEffect>);
    WidgetRegistry::Register("AlphaWinkEffect", ReadComponent<AlphaWinkEffect>);
    WidgetRegistry::Register("FloatGroupEffect", ReadComponent<FloatGroupEffect>);
    WidgetRegistry::Register("FloatImageEffect", ReadComponent<FloatImageEffect>);
    WidgetRegistry::Register("FloatTextEffect", ReadComponent<FloatTextEffect>);
    // Both fly effects use the reader that also understands "trail"; EffectTrail gets no kind name
    // of its own here.
    WidgetRegistry::Register("FlyEffect", ReadFlyWithTrail<FlyEffect>);
    WidgetRegistry::Register("FlyImageEffect", ReadFlyWithTrail<FlyImageEffect>);
    WidgetRegistry::Register("ImageSwitchEffect", ReadComponent<ImageSwitchEffect>);
    WidgetRegistry::Register("MoveInAndOutEffect", ReadComponent<MoveInAndOutEffect>);
    WidgetRegistry::Register("NumberChangeEffect", ReadComponent<NumberChangeEffect>);
    WidgetRegistry::Register("ScaleCycleEffect", ReadComponent<ScaleCycleEffect>);
    WidgetRegistry::Register("ScaleDampEffect", ReadComponent<ScaleDampEffect>);
    WidgetRegistry::Register("UIScrollPage", ReadScrollPage);
    WidgetRegistry::Register("AnimationController", ReadComponent<AnimationController>);
    WidgetRegistry::Register("Rotate", ReadComponent<Rotate>);
}

}  // namespace game
