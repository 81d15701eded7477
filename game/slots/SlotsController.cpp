/*
 * Runs the three-reel machine from the start of a spin to its payout. StartSlots fixes the outcome
 * before a reel moves, StartReels hands out the symbols and dice, and FixedUpdate waits for the
 * reels to rest before the end animations begin. Those finish in PayTheSpin, which returns the
 * machine to Idle and passes the result to SlotsManager. The state member orders all of this,
 * mSlotsResult carries the spin across the steps, and mTimes counts starts that are still to be
 * run. Callbacks that may outlive the machine hold a handle and check it first.
 */
#include "game/slots/SlotsController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectLayout.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsItemController.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SlotsVisitHooks.h"

namespace game {
namespace {

constexpr int kBlitzSymbol = 9;
constexpr int kDiceRatePerDie = SlotsResult::kDiceRateStep;
// Where the reels stand before their first spin: three different symbols, so
// the machine never opens on a line that looks like a win.
constexpr std::array<int, SlotsController::kReels> kFirstRestSymbols{3, 1, 6};

// Gives the middle of the object's canvas rectangle: x 100 with width 40 yields 120. A missing
// object yields a default vector, so callers need no check.
engine::Vec2 CentreOf(const engine::GameObject* object) {
    if (!object) {
        return {};
    }
    auto rect = engine::ui::RectLayout::CanvasRect(*object);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Whether a spin shown as these symbols runs the third reel's anticipation.
bool LeadsWithMoneyOrBlitz(int symbol) { return symbol == 7 || symbol == 8 || symbol == kBlitzSymbol; }

SlotsItemController::DiceState DiceStateOf(ServerPlayerData* player) {
    SlotsItemController::DiceState dice;
    if (!player) {
        return dice;
    }
    auto* config = ConfigManager::Instance();
    // Without a config the limit is 0, so a player with zero or more dice cannot take another.
    int maxDice = config ? config->GlobleParam().MaxDiceAmount : 0;
    dice.featureOpen = player->GetDiceIsOpen();
    dice.canTakeMore = player->DiceAmount() < maxDice;
    return dice;
}

}  // namespace

void SlotsController::InitSlotsUI() {
    auto& root = Owner();
    img_bg = engine::ui::Bind<engine::ui::Image>(root, "img_bg");
    anim_secondReel = engine::ui::BindObject(root, "anim_secondReel");
    anim_thirdReel = engine::ui::BindObject(root, "anim_thirdReel");
    img_light = engine::ui::BindObject(root, "img_light");
    if (auto* config = ConfigManager::Instance()) {
        settings = config->Table<SlotsAsset>();
    }
    for (int i = 0; i < kReels; ++i) {
        engine::GameObject* reelObject = engine::ui::BindObject(root, "reel_" + std::to_string(i + 1));
        if (!reelObject) {
            continue;
        }
        auto* reel = reelObject->GetComponent<SlotsItemController>();
        if (!reel) {
            reel = &reelObject->AddComponent<SlotsItemController>();
        }
        reel->motion = settings;
        // The reels share this controller's generator by pointer, so the controller has to outlive
        // their use of it.
        reel->random = &random;
        reel->Init();
        reel->SetToIndex(kFirstRestSymbols[static_cast<std::size_t>(i)]);
        slotsItems_ctrl[static_cast<std::size_t>(i)] = reel;
    }
    ShowEffect(anim_secondReel, false);
    ShowEffect(anim_thirdReel, false);
    ShowEffect(img_light, false);
}

void SlotsController::SetResult() {
    for (auto* reel : slotsItems_ctrl) {
        if (reel) {
            reel->ChangeImage_Result();
        }
    }
}

// True means the start was accepted, either as a spin now or as a count in mTimes for later; false
// means it was refused and nothing changed.
bool SlotsController::StartSlots(bool again, bool skill) {
    // One start requested while the machine is hidden is counted instead of run.
    if (!Owner().ActiveInHierarchy() && mTimes <= 0) {
        ++mTimes;
        return true;
    }
    if (state == SlotsState::WaitChange) {
        return false;
    }
    // While the reels run, a skill start is queued behind the current spin and an ordinary one is
    // refused.
    if (state == SlotsState::Start || state == SlotsState::Slots) {
        if (skill) {
            ++mTimes;
            return true;
        }
        return false;
    }
    if (state == SlotsState::WaitAgain && !again) {
        return false;
    }
    isSlotsAgain = !again;
    // Must precede StartReels, which reads the isPlayReelAnim and mSlotsResult values set by this
    // call.
    mRewardResults = CalcSlostResults();
    state = SlotsState::Slots;
    StartReels();
    if (auto* manager = SlotsManager::Instance()) {
        manager->SetIsSlotsAct(true);
    }
    return true;
}

void SlotsController::StartReels() {
    ShowEffect(img_light, false);
    ShowEffect(anim_thirdReel, false);
    ShowEffect(anim_secondReel, isPlayReelAnim);
    auto dice = DiceStateOf(SlotsManager::Player());
    int diceLeft = mSlotsResult.diceAmount;
    for (int id = 0; id < kReels; ++id) {
        auto* reel = slotsItems_ctrl[static_cast<std::size_t>(id)];
        if (!reel) {
            continue;
        }
        reel->dice = dice;
        // Dice go to the leftmost reels first: a diceAmount of 2 gives true, true, false.
        reel->StartScroll(mRewardResults[static_cast<std::size_t>(id)], id, isPlayReelAnim, diceLeft > 0);
        --diceLeft;
    }
    if (isPlayReelAnim && slotsItems_ctrl[1]) {
        // The third reel's anticipation depends on the first two symbols matching: 7, 7, 2 runs
        // it, while 7, 3, 7 does not.
        bool isPlay = mRewardResults[0] == mRewardResults[1];
        slotsItems_ctrl[1]->OnCompleted([this, isPlay] { OnSecondReelStopped(isPlay); });
    }
}

void SlotsController::OnSecondReelStopped(bool isPlay) {
    ShowEffect(anim_secondReel, false);
    ShowEffect(anim_thirdReel, isPlay);
    if (auto* last = slotsItems_ctrl[kReels - 1]) {
        last->SetExtraRound(isPlay);
    }
}

bool SlotsController::IsMoving() const {
    int atRest = 0;
    for (const auto* reel : slotsItems_ctrl) {
        if (reel && !reel->mMove) {
            ++atRest;
        }
    }
    // The spin is over when three bound reels have cleared mMove; with two at rest, 2 < 3 still
    // reports movement.
    return atRest < kReels;
}

std::array<int, SlotsController::kReels> SlotsController::CalcSlostResults() {
    isPlayReelAnim = false;
    mSlotsResult = SlotsResult::CreatSR();
    int o = mSlotsResult.order;
    // Orders 1 to 6 and -1 show three equal symbols without anticipation, and 7 to 9 do so with
    // it. Other orders, such as 0, get mixed symbols from GetUnHitResults. An order of -1 still
    // ends as a losing spin, because SlotsEnded tests for order <= 0.
    if (o == -1 || (o >= 1 && o <= 6)) {
        return {o, o, o};
    }
    if (o >= 7 && o <= kBlitzSymbol) {
        isPlayReelAnim = true;
        return {o, o, o};
    }
    auto shown = GetUnHitResults();
    isPlayReelAnim = LeadsWithMoneyOrBlitz(shown[0]);
    return shown;
}

std::array<int, SlotsController::kReels> SlotsController::GetUnHitResults() {
    bool blitz = BlitzCanPlay();
    NearMiss miss = ChooseNearMiss(random, blitz);
    if (blitz) {
        // Replaces the amount drawn with the result, and PayTheSpin later passes it on. An
        // increment of 5 and two blitz increments make 10. When blitz cannot play, the drawn
        // amount stays.
        mSlotsResult.Amount = static_cast<float>(BlitzIncrement() * miss.blitzIncrements);
    }
    return miss.symbols;
}

void SlotsController::FixedUpdate() {
    switch (state) {
        case SlotsState::Idle:
            if (mTimes > 0) {
                // Leaving Idle before scheduling keeps the next fixed step from scheduling a
                // second start for the same queued spin.
                state = SlotsState::WaitTimes;
                StartQueuedAfterDelay();
            } else {
                state = SlotsState::EndedTask;
            }
            break;
        case SlotsState::Slots:
            if (!IsMoving()) {
                state = SlotsState::Ended;
            }
            break;
        case SlotsState::Ended:
            ShowEffect(anim_thirdReel, false);
            SlotsEnded();
            break;
        case SlotsState::EndedTask:
            mSuperSlots = false;
            break;
        default:
            break;
    }
}

void SlotsController::StartQueuedAfterDelay() {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    auto self = GetHandle<SlotsController>();
    engine->Timer().After(
        kQueuedStartDelay,
        [self] {
            if (auto* machine = self.Get()) {
                // The queued start is used up as it begins, so the count left is the spins still
                // waiting.
                --machine->mTimes;
                machine->StartSlots(false, false);
            }
        },
        engine::TimeKind::Game, Owner().GetHandle());
}

void SlotsController::SlotsEnded() {
    // The flights and flashes that follow may finish at once; the state is set first.
    state = SlotsState::EndAnimation;
    if (mSlotsResult.order <= 0) {
        EndLosingSpin();
    } else {
        EndWinningSpin();
    }
}

void SlotsController::EndLosingSpin() {
    if (!BlitzCanPlay()) {
        PayTheSpin();
        return;
    }
    auto pay = [self = GetHandle<SlotsController>()] {
        if (auto* machine = self.Get()) {
            machine->PayTheSpin();
        }
    };
    const auto& fly = SlotsVisitHooks::Get().flyBlitzIcon;
    engine::Vec2 target = CentreOf(panel ? panel->trans_blitz_icon : nullptr);
    bool completionGiven = false;
    for (std::size_t i = 0; i < slotsItems_ctrl.size(); ++i) {
        if (mRewardResults[i] != kBlitzSymbol || !slotsItems_ctrl[i] || !fly) {
            continue;
        }
        // The first flight alone carries the payment, so it runs once however many icons fly. With
        // symbols 9, 3, 9 the first reel's icon pays on arrival and the third's has an empty
        // completion.
        fly(CentreOf(slotsItems_ctrl[i]->dice_position), target, completionGiven ? std::function<void()>{} : pay);
        completionGiven = true;
    }
    // With no icon in flight nothing would call back, and the machine would stay in EndAnimation,
    // so the spin is paid directly.
    if (!completionGiven) {
        pay();
    }
}

void SlotsController::EndWinningSpin() {
    ShowEffect(img_light, true);
    double step = settings.Ended_delay_time;
    for (int i = 0; i < kReels; ++i) {
        auto* reel = slotsItems_ctrl[static_cast<std::size_t>(i)];
        if (!reel) {
            continue;
        }
        std::function<void()> done;
        if (i == kReels - 1) {
            done = [self = GetHandle<SlotsController>()] {
                if (auto* machine = self.Get()) {
                    // The dice go first because PayTheSpin may start the next spin, which
                    // overwrites the mSlotsResult that PlayDiceAnim reads.
                    machine->PlayDiceAnim();
                    machine->PayTheSpin();
                }
            };
        }
        // Reels animate in turn: a delay time of 0.2 starts them at 0, 0.2 and 0.4 seconds, and
        // the last one carries the completion.
        reel->PlayCompletedAnim(std::move(done), step * i);
    }
}

// Hands the stopped spin to the round controller. The machine is idle first:
// the payout may end the spin and start the next one before it returns.
void SlotsController::PayTheSpin() {
    state = SlotsState::Idle;
    // Copied because a spin started inside RewardSlots replaces mSlotsResult while this one is
    // still being paid.
    SlotsResult spin = mSlotsResult;
    if (auto* manager = SlotsManager::Instance()) {
        manager->RewardSlots(spin.order, spin.Amount);
    } else {
        Debuger::LogError(">>>>>no slots manager: the stopped spin is not paid");
    }
}

void SlotsController::PlayDiceAnim() {
    int dice = mSlotsResult.diceAmount;
    const auto& fly = SlotsVisitHooks::Get().flyDice;
    engine::Vec2 target = CentreOf(panel ? panel->trans_dice_icon : nullptr);
    for (std::size_t i = 0; i < slotsItems_ctrl.size() && dice > 0; ++i, --dice) {
        // The dice rate rises on arrival, by kDiceRatePerDie for a die. The player is looked up at
        // that moment and the panel is held by handle, so a late landing does not rely on this
        // machine.
        auto arrived = [slotsPanel = panel ? panel->GetHandle<SlotsUI>() : engine::Handle<SlotsUI>{}] {
            if (auto* player = SlotsManager::Player()) {
                player->SetDiceRate(player->DiceRate() + kDiceRatePerDie);
            }
            if (auto* shown = slotsPanel.Get()) {
                shown->RefreshDice();
            }
        };
        if (fly && slotsItems_ctrl[i]) {
            fly(CentreOf(slotsItems_ctrl[i]->dice_position), target, arrived);
        } else {
            // With no flight possible the die is credited at once, so a missing hook or reel costs
            // the player nothing.
            arrived();
        }
    }
}

void SlotsController::ShowEffect(engine::GameObject* effect, bool show) {
    if (effect) {
        effect->SetActive(show);
    }
}

bool SlotsController::BlitzCanPlay() const {
    auto* player = SlotsManager::Player();
    return player && player->BlitzCanPlay();
}

int SlotsController::BlitzIncrement() const {
    auto* player = SlotsManager::Player();
    return player ? player->LoginData().promotion_slots.increment : 0;
}

}  // namespace game
