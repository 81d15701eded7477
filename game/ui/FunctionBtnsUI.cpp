/*
 * Fills and animates two entry buttons, a piggy bank and a fruit collection, from the player's
 * login data. Init binds the widgets and hides both buttons, OpenUI then shows them by test group,
 * and the refresh methods copy model values into the texts. Two animations run as tween sequences:
 * a "+amount" label that rises and fades, and a fruit picture that grows, lets the spin go on and
 * is then counted. Without a player the refresh methods leave the texts as they are.
 */
#include "game/ui/FunctionBtnsUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/ScreenHelpers.h"
#include "game/ui/UiSound.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"
#include "game/ui/effects/ScaleCycleEffect.h"

namespace game {
namespace {

using ScreenHelpers::InGroupB;
using ScreenHelpers::ObjectOf;
using ScreenHelpers::Player;
using ScreenHelpers::SetActive;

}  // namespace

// The guard matters because a second pass would append the fruit pictures again and connect the
// click handlers twice.
void FunctionBtnsUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    BindWidgets(Owner());
    // Names count from 1 while the vector counts from 0, so fruitsImgs[0] is img_fruit_1 and
    // fruitsImgs[24] is img_fruit_25. GetAFruit takes the zero-based number.
    for (int n = 1; n <= kFruitKinds; ++n) {
        fruitsImgs.push_back({"fruit", "img_fruit_" + std::to_string(n)});
    }
    if (chickenhomeAnim) {
        chickenhomeAnim->Stop();
    }
    // The animated look replaces the still picture, which stays hidden. It sits under the button
    // in the layout, so it is seen only once OpenUI activates that button.
    SetActive(ObjectOf(chickenhomeAnim), true);
    SetActive(ObjectOf(img_piggyBankEntrance), false);
    SetActive(img_redpoint, false);
    SetActive(ObjectOf(txt_piggyBankAddAmount), false);
    SetActive(ObjectOf(img_getfruit), false);
    SetActive(img_mask, false);
    SetActive(ObjectOf(btn_piggyBankEntrance), false);
    SetActive(ObjectOf(btn_collection), false);
    if (btn_piggyBankEntrance) {
        btn_piggyBankEntrance->OnClick().Connect(
            [] {
                UiSound::PlayButton();
                ComingSoon::Open("the piggy bank");
            },
            GetHandle());
    }
    if (btn_collection) {
        btn_collection->OnClick().Connect(
            [] {
                UiSound::PlayButton();
                ComingSoon::Open("the fruit collection");
            },
            GetHandle());
    }
}

void FunctionBtnsUI::BindWidgets(engine::GameObject& root) {
    btn_piggyBankEntrance = engine::ui::Bind<engine::ui::Button>(root, "btn_piggyBankEntrance");
    img_piggyBankEntrance = engine::ui::Bind<engine::ui::Image>(root, "btn_piggyBankEntrance/img_piggyBankEntrance");
    chickenhomeAnim = engine::ui::Bind<ScaleCycleEffect>(root, "btn_piggyBankEntrance/chickenhomeAnim");
    txt_piggyBankAmount = engine::ui::Bind<engine::ui::Text>(root, "btn_piggyBankEntrance/txt_piggyBankAmount");
    txt_piggyBankAddAmount =
        engine::ui::Bind<engine::ui::Text>(root, "btn_piggyBankEntrance/txt_piggyBankAddAmount");
    se_piggyBankAdd = engine::ui::BindObject(root, "btn_piggyBankEntrance/se_piggyBankAdd");
    btn_collection = engine::ui::Bind<engine::ui::Button>(root, "btn_collection");
    txt_collectionAmount = engine::ui::Bind<engine::ui::Text>(root, "btn_collection/txt_collectionAmount");
    img_redpoint = engine::ui::BindObject(root, "btn_collection/img_redpoint");
    img_getfruit = engine::ui::Bind<engine::ui::Image>(root, "img_getfruit");
    img_mask = engine::ui::BindObject(root, "img_mask");
    seFruit = engine::ui::BindObject(root, "seFruit");
}

void FunctionBtnsUI::OpenUI(bool isOpenFruit) {
    LayerBase::OpenUI();
    // Both buttons are set on each opening, so a button shown earlier is hidden again when its
    // condition no longer holds.
    SetActive(ObjectOf(btn_piggyBankEntrance), InGroupB(ABTestType::money_box));
    SetActive(ObjectOf(btn_collection), isOpenFruit && InGroupB(ABTestType::fruit));
}

// ---- piggy bank ----

void FunctionBtnsUI::RefreshPiggybankEntrance() {
    auto* player = Player();
    bool claimable = player && player->LoginData().money_box_info.claim == 1;
    if (chickenhomeAnim) {
        if (claimable) {
            chickenhomeAnim->Play();
        } else {
            chickenhomeAnim->Stop();
            // The scale is put back by hand so that the look rests at normal size wherever in the
            // pulse it was stopped.
            chickenhomeAnim->Owner().Local().localScale = {1, 1, 1};
        }
    }
    RefreshPiggyBankAmount();
}

void FunctionBtnsUI::RefreshPiggyBankAmount() {
    auto* player = Player();
    if (txt_piggyBankAmount && player) {
        txt_piggyBankAmount->SetText(GameTool::SimplifyNumber(player->LoginData().money_box_info.total));
    }
}

void FunctionBtnsUI::AddBankAmount(float amount) {
    auto* player = Player();
    if (!player) {
        return;
    }
    // A reference into the login data, so the addition below changes the model itself and
    // RefreshPiggyBankAmount reads the new value. A total of 1.5 and an amount of 0.25 give 1.75.
    // The floating label is separate: AddChipToPiggyBank never changes the total.
    float& total = player->LoginData().money_box_info.total;
    Debuger::Log("此次slot增加存钱罐：" + GameTool::TwoCountNumber(amount) + "，当前存钱罐：" +
                 GameTool::TwoCountNumber(total));
    total += amount;
    Debuger::Log("增加后存钱罐：" + GameTool::TwoCountNumber(total));
    RefreshPiggyBankAmount();
}

// Needs a bound txt_piggyBankAddAmount, which AddChipToPiggyBank checks before calling.
void FunctionBtnsUI::ResetAddText() {
    engine::GameObject& object = txt_piggyBankAddAmount->Owner();
    if (auto* engine = engine::Engine::Current()) {
        // Running tweens go first, since they would otherwise keep moving and fading the label
        // after the reset. They are found through the target that AddChipToPiggyBank sets on its
        // sequence.
        engine->TweenManager().KillTarget(object);
    }
    object.Local().anchoredPosition = {0, 0};
    object.Local().localPosition = {0, 0, 0};
    object.SetActive(false);
    // The previous run faded the label to alpha 0, so its colour has to be restored before it can
    // be seen again.
    txt_piggyBankAddAmount->SetColor(addcolor);
}

void FunctionBtnsUI::AddChipToPiggyBank(float amount) {
    if (!txt_piggyBankAddAmount) {
        return;
    }
    // Starting over here means that two quick wins show the latest amount only, not two
    // overlapping animations.
    ResetAddText();
    txt_piggyBankAddAmount->SetText("+" + GameTool::SimplifyNumber(amount));
    auto* tweens = EffectTweens::Manager();
    if (!tweens) {
        return;
    }
    engine::GameObject& object = txt_piggyBankAddAmount->Owner();
    // The callbacks hold a handle because the label may be destroyed while the sequence waits.
    engine::Handle<engine::GameObject> label = object.GetHandle();
    auto seq = tweens->CreateSequence();
    seq->AppendInterval(kAddTextDelay);
    seq->AppendCallback([label] {
        if (auto* shown = label.Get()) {
            shown->SetActive(true);
        }
    });
    seq->Append(EffectTweens::FadeGraphic(*tweens, *txt_piggyBankAddAmount, 0, kAddTextFadeSeconds, {}));
    // Joined to the fade, so both start together after the delay. The rise is the longer one, so
    // the label is hidden at about 0.8 + 1.4 = 2.2 seconds.
    seq->Join(tweens->MoveLocalY(object, kAddTextRiseTo, kAddTextRiseSeconds));
    seq->AppendCallback([label] {
        if (auto* shown = label.Get()) {
            shown->SetActive(false);
        }
    });
    // Lets ResetAddText find and kill this sequence by its label.
    seq->SetTarget(object);
}

// Empty when the panel is closed or the button is missing or inactive, so callers must be ready to
// have no target.
std::optional<engine::Vec3> FunctionBtnsUI::PiggyBankTarget() const {
    if (!IsOpen() || !btn_piggyBankEntrance || !btn_piggyBankEntrance->Owner().ActiveInHierarchy()) {
        return std::nullopt;
    }
    return EffectSpace::WorldPosition(btn_piggyBankEntrance->Owner());
}

// ---- fruit collection ----

int FunctionBtnsUI::CountFruitKinds(const std::vector<int>& have, std::optional<int> plusOne) {
    int kinds = 0;
    // The list may be shorter or longer than the 25 kinds: missing entries count as 0 and extra
    // ones are ignored. With have {2, 0, 1} the result is 2, and with plusOne 1 it is 3. A plusOne
    // outside 0 to 24 matches no entry, as a negative one becomes a huge unsigned number.
    std::size_t first = std::min<std::size_t>(have.size(), kFruitKinds);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFruitKinds); ++i) {
        int count = i < first ? have[i] : 0;
        if (plusOne && static_cast<std::size_t>(*plusOne) == i) {
            ++count;
        }
        if (count > 0) {
            ++kinds;
        }
    }
    return kinds;
}

void FunctionBtnsUI::ShowCollectionCount(int kinds) {
    if (txt_collectionAmount) {
        txt_collectionAmount->SetText(std::to_string(kinds) + "/" + std::to_string(kFruitKinds));
    }
}

void FunctionBtnsUI::RefreshCollection() {
    auto* player = Player();
    if (!player) {
        return;
    }
    const FruitInfo& fruits = player->LoginData().fruit_info;
    ShowCollectionCount(CountFruitKinds(fruits.have));
    auto ready = [](const std::vector<int>& rewards) {
        // A single entry equal to 1 in either reward list is enough to light the red point.
        return std::find(rewards.begin(), rewards.end(), 1) != rewards.end();
    };
    SetActive(img_redpoint, ready(fruits.line_reward) || ready(fruits.num_reward));
}

void FunctionBtnsUI::AddFruit(int index) {
    auto* player = Player();
    if (!player) {
        return;
    }
    // Only the text moves ahead; the model keeps its count. A later RefreshCollection shows
    // whatever the login data holds by then.
    ShowCollectionCount(CountFruitKinds(player->LoginData().fruit_info.have, index));
}

void FunctionBtnsUI::GetAFruit(int index, std::function<void()> callback) {
    auto* tweens = EffectTweens::Manager();
    if (!img_getfruit || !tweens || index < 0 || index >= static_cast<int>(fruitsImgs.size())) {
        // The callback still runs when nothing can be shown, because the caller's spin waits for
        // it.
        Debuger::LogError(">>>>>FunctionBtnsUI: no fruit picture " + std::to_string(index) + "; the spin goes on");
        if (callback) {
            callback();
        }
        return;
    }
    engine::GameObject& fruit = img_getfruit->Owner();
    img_getfruit->SetSprite(fruitsImgs[index].atlas, fruitsImgs[index].name);
    fruit.Local().localScale = {0, 0, 1};
    fruit.SetActive(true);
    SetActive(img_mask, true);
    engine::Handle<FunctionBtnsUI> self = GetHandle<FunctionBtnsUI>();
    auto seq = tweens->CreateSequence();
    seq->Append(EffectTweens::ScaleTo(*tweens, fruit, kFruitGrownScale, kFruitGrowSeconds, {}));
    seq->AppendInterval(kFruitHoldSeconds);
    // Reached after about 0.3 + 0.5 = 0.8 seconds. The mask goes and the spin continues while the
    // fruit is still shrinking, and the callback runs even if the panel has been destroyed.
    seq->AppendCallback([self, callback] {
        if (auto* panel = self.Get()) {
            SetActive(panel->img_mask, false);
        }
        if (callback) {
            callback();
        }
    });
    // Shrinks to normal size rather than to nothing; the last callback hides the picture and
    // updates the counter.
    seq->Append(EffectTweens::ScaleTo(*tweens, fruit, 1, kFruitGrowSeconds, {}));
    seq->AppendCallback([self, index] {
        if (auto* panel = self.Get()) {
            panel->img_getfruit->Owner().SetActive(false);
            panel->AddFruit(index);
        }
    });
    seq->SetTarget(fruit);
}

}  // namespace game
