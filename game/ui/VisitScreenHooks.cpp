/*
 * Connects the requests of a slot visit to the panels that show them. InstallVisitScreenHooks
 * fills the shared SlotsVisitHooks object, and each panel is looked up only when its hook fires.
 * Several hooks carry a continuation, and they differ in what happens to it when the panel is
 * missing: flyWin, playBlitzOpen and flyFruit run it at once, while the dice and blitz icon
 * flights drop it. Code that waits on a continuation has to know which kind it is using.
 */
#include "game/ui/VisitScreenHooks.h"

#include "game/i18n/GameToolNumbers.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using Arrived = std::function<void()>;

void InstallTopBarHooks(SlotsVisitHooks& visit) {
    visit.playChipsBurst = [] {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayChipfVFX();
        }
    };
    // The amount arrives as a number and is turned into text here, since the ticker line takes a
    // string.
    visit.playOwnTicker = [](float amount) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayScrollText_Self(GameTool::TwoCountNumber(amount));
        }
    };
    visit.tryToLoadScrollText = [] {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->TryToLoadScrollText();
        }
    };
    // Without a top bar there is no flight to wait for, so done runs immediately and the visit can
    // go on. It is moved into the panel call in one branch and called in the other, so it is never
    // used after the move.
    visit.flyWin = [](CurrencyType currency, float amount, Arrived done) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayIconFlyEffect(std::move(done), currency, amount, true);
        } else if (done) {
            done();
        }
    };
    visit.playBlitzOpen = [](Arrived done) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayBlitzOpenUIAnim(std::move(done));
        } else if (done) {
            done();
        }
    };
    // A busy pool skips the flight and its arrival, as the top bar does.
    visit.flyDice = [](engine::Vec2 from, engine::Vec2 to, Arrived arrived) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayDiceFlyAnim(std::move(arrived), from, to);
        }
    };
    // As with the dice, no top bar means that arrived does not run.
    visit.flyBlitzIcon = [](engine::Vec2 from, engine::Vec2 to, Arrived arrived) {
        if (auto* top = UIManager::FindPanel<TopUI>()) {
            top->PlayBlitzFlyAnim(std::move(arrived), from, to);
        }
    };
}

void InstallFunctionButtonHooks(SlotsVisitHooks& visit) {
    // The next step of the visit hangs on this callback, so it runs directly when there are no
    // function buttons; an empty callback is skipped.
    visit.flyFruit = [](int fruitIndex, Arrived next) {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->GetAFruit(fruitIndex, std::move(next));
        } else if (next) {
            next();
        }
    };
    visit.flyPiggyShare = [](float amount) {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->AddChipToPiggyBank(amount);
        }
    };
    visit.refreshPiggyBank = [] {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->RefreshPiggybankEntrance();
        }
    };
    visit.openFunctionButtons = [](bool isOpenFruit) {
        if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
            buttons->OpenUI(isOpenFruit);
        }
    };
}

}  // namespace

void InstallVisitScreenHooks() {
    auto& visit = SlotsVisitHooks::Get();
    InstallTopBarHooks(visit);
    InstallFunctionButtonHooks(visit);
    visit.openNewPlayerReward = [] {
        if (auto* main = UIManager::FindPanel<MainUI>()) {
            main->OpenNewPlayerReward();
        }
    };
    visit.openBlitz = [] { ComingSoon::Open("the blitz promotion"); };
}

}  // namespace game
