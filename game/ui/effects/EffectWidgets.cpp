#include "game/ui/effects/EffectWidgets.h"

#include <string>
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

const engine::Curve* LayoutCurve(const GameObject& object, const std::string& name) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (auto* info = node->GetComponent<engine::ui::LayoutInfo>()) {
            return info->FindCurve(name);
        }
    }
    return nullptr;
}

void ReadCurve(GameObject& object, PropertyReader& p, std::string_view key, EffectCurve& curve) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) {
        return;
    }
    if (raw->is_string()) {
        std::string name = raw->get<std::string>();
        if (const engine::Curve* named = LayoutCurve(object, name)) {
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

template <class T>
void ReadNumber(PropertyReader& p, std::string_view key, T& field) {
    if (auto value = p.Float(key)) {
        field = static_cast<T>(*value);
    }
}

void ReadInt(PropertyReader& p, std::string_view key, int& field) {
    if (auto value = p.Int(key)) {
        field = *value;
    }
}

void ReadBool(PropertyReader& p, std::string_view key, bool& field) {
    if (auto value = p.Bool(key)) {
        field = *value;
    }
}

void ReadVec3(PropertyReader& p, std::string_view key, engine::Vec3& field) {
    if (auto v = p.Numbers(key, 3)) {
        field = {(*v)[0], (*v)[1], (*v)[2]};
    }
}

void ReadSprites(PropertyReader& p, std::string_view key, std::vector<SpriteRef>& sprites) {
    const nlohmann::json* raw = p.Raw(key);
    if (!raw) {
        return;
    }
    std::vector<SpriteRef> read;
    bool ok = raw->is_array();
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

void ReadPool(PropertyReader& p, BaseEffect& effect) {
    if (auto pool = p.Int("poolId")) {
        if (*pool < 0 || *pool > static_cast<int>(PoolEnums::PoolId::Special_3)) {
            p.Error("poolId", "no pool has id " + std::to_string(*pool));
        } else {
            effect.poolId = static_cast<PoolEnums::PoolId>(*pool);
        }
    }
}

void ReadAlphaInAndOut(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<AlphaInAndOutEffect>();
    ReadPool(p, e);
    ReadNumber(p, "move_in_time", e.move_in_time);
    ReadCurve(object, p, "move_in_curve", e.move_in_curve);
    ReadNumber(p, "delay_time", e.delay_time);
    ReadNumber(p, "move_out_time", e.move_out_time);
    ReadCurve(object, p, "move_out_curve", e.move_out_curve);
}

void ReadAlphaWink(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<AlphaWinkEffect>();
    ReadPool(p, e);
    ReadBool(p, "bAutoPlay", e.bAutoPlay);
    ReadNumber(p, "beginAlpha", e.beginAlpha);
    ReadNumber(p, "endAlpha", e.endAlpha);
    ReadNumber(p, "beTime", e.beTime);
    ReadCurve(object, p, "beCurve", e.beCurve);
    ReadNumber(p, "ebTime", e.ebTime);
    ReadCurve(object, p, "ebCurve", e.ebCurve);
}

template <class E>
void ReadRiseAndFade(GameObject& object, PropertyReader& p, E& e) {
    ReadPool(p, e);
    ReadNumber(p, "distance", e.distance);
    ReadNumber(p, "move_time", e.move_time);
    ReadCurve(object, p, "move_curve", e.move_curve);
    ReadNumber(p, "fade_time", e.fade_time);
    ReadCurve(object, p, "fade_curve", e.fade_curve);
}

void ReadFloatGroup(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<FloatGroupEffect>();
    ReadRiseAndFade(object, p, e);
    ReadNumber(p, "delay_time", e.delay_time);
    ReadVec3(p, "originPosition", e.originPosition);
    ReadNumber(p, "begin_delay_time", e.begin_delay_time);
}

void ReadFloatImage(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<FloatImageEffect>();
    ReadRiseAndFade(object, p, e);
    ReadNumber(p, "delay_time", e.delay_time);
}

void ReadFloatText(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<FloatTextEffect>();
    ReadRiseAndFade(object, p, e);
    ReadNumber(p, "pause_time", e.pause_time);
}

void ReadFlyFields(GameObject& object, PropertyReader& p, FlyEffect& e) {
    ReadPool(p, e);
    ReadNumber(p, "fly_time", e.fly_time);
    ReadCurve(object, p, "fly_curve", e.fly_curve);
    if (auto trail = p.Float("trail")) {
        // The trail's length in seconds: the object draws the points it passed in that time.
        object.AddComponent<EffectTrail>().time = *trail;
    }
}

void ReadFly(GameObject& object, PropertyReader& p) { ReadFlyFields(object, p, object.AddComponent<FlyEffect>()); }

void ReadFlyImage(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<FlyImageEffect>();
    ReadFlyFields(object, p, e);
    ReadNumber(p, "distance", e.distance);
    ReadNumber(p, "move_time", e.move_time);
    ReadCurve(object, p, "move_curve", e.move_curve);
    ReadNumber(p, "delay_time", e.delay_time);
}

void ReadImageSwitch(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<ImageSwitchEffect>();
    ReadPool(p, e);
    ReadSprites(p, "anim_sprite", e.anim_sprite);
    ReadInt(p, "frame", e.frame);
    ReadBool(p, "bAutoPlay", e.bAutoPlay);
    ReadBool(p, "bLoop", e.bLoop);
    ReadInt(p, "MaxRound", e.MaxRound);
}

void ReadMoveInAndOut(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<MoveInAndOutEffect>();
    ReadPool(p, e);
    ReadNumber(p, "move_in_time", e.move_in_time);
    ReadCurve(object, p, "move_in_curve", e.move_in_curve);
    ReadNumber(p, "delay_time", e.delay_time);
    ReadNumber(p, "move_out_time", e.move_out_time);
    ReadCurve(object, p, "move_out_curve", e.move_out_curve);
}

void ReadNumberChange(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<NumberChangeEffect>();
    ReadPool(p, e);
    if (auto type = p.Enum<NumberChangeEffect::NumberType>(
            "type", {{"IntType", NumberChangeEffect::NumberType::IntType},
                     {"FloatType", NumberChangeEffect::NumberType::FloatType}})) {
        e.type = *type;
    }
    ReadInt(p, "Step", e.Step);
    ReadNumber(p, "Speed", e.Speed);
}

void ReadScaleCycle(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<ScaleCycleEffect>();
    ReadPool(p, e);
    ReadNumber(p, "beginScale", e.beginScale);
    ReadNumber(p, "endScale", e.endScale);
    ReadNumber(p, "toEndScaleTime", e.toEndScaleTime);
    ReadCurve(object, p, "toEndScaleCurve", e.toEndScaleCurve);
    ReadNumber(p, "toBeginScaleTime", e.toBeginScaleTime);
    ReadCurve(object, p, "toBeginScaleCurve", e.toBeginScaleCurve);
    ReadBool(p, "IsAutoPlay", e.IsAutoPlay);
}

void ReadScaleDamp(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<ScaleDampEffect>();
    ReadPool(p, e);
    ReadNumber(p, "beginScale", e.beginScale);
    ReadNumber(p, "MaxScale", e.MaxScale);
    ReadNumber(p, "dampScale", e.dampScale);
    ReadNumber(p, "scaleTime", e.scaleTime);
    ReadInt(p, "scaleChangeCount", e.scaleChangeCount);
    ReadCurve(object, p, "scaleCurve", e.scaleCurve);
    ReadNumber(p, "fPlayDelay", e.fPlayDelay);
    ReadNumber(p, "fIntervalTime", e.fIntervalTime);
}

void ReadScrollPage(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<UIScrollPage>();
    if (auto grey = p.ColorValue("color_grey")) {
        e.color_grey = *grey;
    }
    ReadSprites(p, "page_point_sprs", e.page_point_sprs);
    ReadNumber(p, "movetime", e.movetime);
    ReadBool(p, "isAutoScrol", e.isAutoScrol);
    ReadNumber(p, "AutoTime", e.AutoTime);
    if (auto type = p.Enum<UIScrollPage::ScrollType>("scroltype",
                                                      {{"HorizontalType", UIScrollPage::ScrollType::HorizontalType},
                                                       {"VerticalType", UIScrollPage::ScrollType::VerticalType}})) {
        e.scroltype = *type;
    }
    // The page dots: the images of the children of the object at that path, in order.
    engine::Handle<UIScrollPage> self = e.GetHandle<UIScrollPage>();
    p.LinkTo("img_page_point", object, [self](GameObject& dots) {
        if (!self) {
            return;
        }
        for (std::size_t i = 0; i < dots.ChildCount(); ++i) {
            if (auto* image = dots.Child(i).GetComponent<engine::ui::Image>()) {
                self->img_page_point.push_back(image);
            }
        }
    });
}

void ReadAnimationController(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<AnimationController>();
    if (const nlohmann::json* raw = p.Raw("clip")) {
        if (auto clip = engine::AnimationClip::FromJson(*raw)) {
            e.clip = std::move(*clip);
        } else {
            p.Error("clip", "not an animation clip");
        }
    }
    if (const nlohmann::json* raw = p.Raw("clips")) {
        if (!raw->is_array()) {
            p.Error("clips", "expected a list of animation clips");
            return;
        }
        for (std::size_t i = 0; i < raw->size(); ++i) {
            if (auto clip = engine::AnimationClip::FromJson((*raw)[i])) {
                e.clips.push_back(std::move(*clip));
            } else {
                p.Error("clips", "item " + std::to_string(i) + " is not an animation clip");
            }
        }
    }
}

void ReadRotate(GameObject& object, PropertyReader& p) {
    auto& e = object.AddComponent<Rotate>();
    ReadVec3(p, "speed", e.speed);
}

}  // namespace

void RegisterEffectWidgets() {
    // Layout trees are copied too (pools of effect objects).
    RegisterEffectCopiers();
    using engine::ui::WidgetRegistry;
    WidgetRegistry::Register("AlphaInAndOutEffect", ReadAlphaInAndOut);
    WidgetRegistry::Register("AlphaWinkEffect", ReadAlphaWink);
    WidgetRegistry::Register("FloatGroupEffect", ReadFloatGroup);
    WidgetRegistry::Register("FloatImageEffect", ReadFloatImage);
    WidgetRegistry::Register("FloatTextEffect", ReadFloatText);
    WidgetRegistry::Register("FlyEffect", ReadFly);
    WidgetRegistry::Register("FlyImageEffect", ReadFlyImage);
    WidgetRegistry::Register("ImageSwitchEffect", ReadImageSwitch);
    WidgetRegistry::Register("MoveInAndOutEffect", ReadMoveInAndOut);
    WidgetRegistry::Register("NumberChangeEffect", ReadNumberChange);
    WidgetRegistry::Register("ScaleCycleEffect", ReadScaleCycle);
    WidgetRegistry::Register("ScaleDampEffect", ReadScaleDamp);
    WidgetRegistry::Register("UIScrollPage", ReadScrollPage);
    WidgetRegistry::Register("AnimationController", ReadAnimationController);
    WidgetRegistry::Register("Rotate", ReadRotate);
}

}  // namespace game
