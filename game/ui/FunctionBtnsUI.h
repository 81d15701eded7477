#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Transform.h"
#include "game/ui/LayerBase.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ScaleCycleEffect;

// The piggy-bank and fruit-collection buttons over the main screen and the
// slot machine, with their counters: the bank's total (and the "+amount" of
// a slot win's share rising from the button), the kinds of fruit collected
// and a fruit of a spin growing at the centre before it lands. The piggy
// bank shows in money box group B, the collection in fruit group B; their
// panels are not in this build and open the "coming soon" dialog.
class FunctionBtnsUI : public LayerBase {
public:
    static constexpr int kFruitKinds = 25;
    static constexpr double kAddTextDelay = 0.8;
    static constexpr double kAddTextFadeSeconds = 1.3;
    static constexpr double kAddTextRiseSeconds = 1.4;
    static constexpr float kAddTextRiseTo = 200;
    static constexpr double kFruitGrowSeconds = 0.3;
    static constexpr double kFruitHoldSeconds = 0.5;
    static constexpr float kFruitGrownScale = 3;

    // The 25 fruit pictures, by fruit number - 1.
    std::vector<SpriteRef> fruitsImgs;
    // The piggy bank's moving look: pulses while a payout can be claimed, stands still otherwise.
    ScaleCycleEffect* chickenhomeAnim = nullptr;
    engine::ui::Button* btn_piggyBankEntrance = nullptr;
    engine::ui::Image* img_piggyBankEntrance = nullptr;
    engine::ui::Text* txt_piggyBankAmount = nullptr;
    engine::ui::Text* txt_piggyBankAddAmount = nullptr;
    engine::Color addcolor{1.0f, 0.87f, 0.2f, 1.0f};
    engine::GameObject* se_piggyBankAdd = nullptr;
    engine::ui::Button* btn_collection = nullptr;
    engine::ui::Text* txt_collectionAmount = nullptr;
    engine::GameObject* img_redpoint = nullptr;
    engine::ui::Image* img_getfruit = nullptr;
    engine::GameObject* img_mask = nullptr;
    engine::GameObject* seFruit = nullptr;

    void Init() override;
    // Opens with the piggy bank (money box B) and, when isOpenFruit, the collection (fruit B).
    void OpenUI(bool isOpenFruit);
    using LayerBase::OpenUI;

    void RefreshPiggybankEntrance();
    void RefreshPiggyBankAmount();
    // Adds to the player model's bank total and shows it.
    void AddBankAmount(float amount);
    // The floating "+amount" over the piggy-bank button.
    void AddChipToPiggyBank(float amount);
    void RefreshCollection();
    // The fruit grows at the centre, the callback runs, it shrinks and is counted.
    void GetAFruit(int index, std::function<void()> callback);
    // The collection text as if that fruit's count were one higher.
    void AddFruit(int index);
    // Where the piggy-bank button is (world units of the effects), while it shows.
    std::optional<engine::Vec3> PiggyBankTarget() const;

    // Kinds of fruit with a count above 0 among the first 25 (and that fruit counted once more when given).
    static int CountFruitKinds(const std::vector<int>& have, std::optional<int> plusOne = std::nullopt);

private:
    void BindWidgets(engine::GameObject& root);
    void ShowCollectionCount(int kinds);
    void ResetAddText();
};

}  // namespace game
