/*
 * Registers one copier per effect component type with engine::Prefab, so that copying a game
 * object can rebuild these components on the target. A single template turns a type's field list
 * into a copier, and the public function instantiates it type by type behind a static flag. What a
 * copy carries is thus decided in the component's field list, not here.
 */
#include "game/ui/effects/EffectCopiers.h"

#include "base/RecordCopy.h"
#include "engine/Prefab.h"
#include "game/ui/effects/AlphaInAndOutEffect.h"
#include "game/ui/effects/AlphaWinkEffect.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/FloatGroupEffect.h"
#include "game/ui/effects/FloatImageEffect.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "game/ui/effects/GradientImageEffect.h"
#include "game/ui/effects/GradientTextEffect.h"
#include "game/ui/effects/ImageSwitchEffect.h"
#include "game/ui/effects/MoveInAndOutEffect.h"
#include "game/ui/effects/NumberChangeEffect.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/effects/ScaleCycleEffect.h"
#include "game/ui/effects/ScaleDampEffect.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefab;

// A copy is a new component of the same kind, enabled as the original, with
// every field of its field list copied.
template <class T>
void FieldCopier() {
    // The lambda captures nothing, so one registration serves all copies of T. Members outside the
    // field list, such as FloatGroupEffect's group and OnCompleted, stay as the new component has
    // them.
    Prefab::RegisterCopier<T>([](const T& original, GameObject& target) {
        T& copy = target.AddComponent<T>();
        copy.SetEnabled(original.Enabled());
        base::record::CopyFields(original, copy);
    });
}

}  // namespace

void RegisterEffectCopiers() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the registrations, so a repeated call returns at the check above without
    // registering a type twice.
    done = true;
    FieldCopier<AlphaInAndOutEffect>();
    FieldCopier<AlphaWinkEffect>();
    FieldCopier<FloatGroupEffect>();
    FieldCopier<FloatImageEffect>();
    FieldCopier<FloatTextEffect>();
    FieldCopier<FlyEffect>();
    FieldCopier<FlyImageEffect>();
    FieldCopier<EffectTrail>();
    FieldCopier<MoveInAndOutEffect>();
    FieldCopier<ScaleCycleEffect>();
    FieldCopier<ScaleDampEffect>();
    FieldCopier<ImageSwitchEffect>();
    FieldCopier<NumberChangeEffect>();
    FieldCopier<GradientImageEffect>();
    FieldCopier<GradientTextEffect>();
    FieldCopier<AnimationController>();
    FieldCopier<Rotate>();
}

}  // namespace game
