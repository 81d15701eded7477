/*
 * Drives the general dialog, the special dialog and the loading panel on a simulated engine,
 * partly by direct calls and partly through the hooks by which server and ad code open them. The
 * fixture loads the three panels from their packaged layouts and then lets the manager find them;
 * a test that goes through a hook installs the hooks first. Panels open and close over time, so
 * most tests run the engine between an action and the check. Hooks, start-up language and
 * localization table are process-wide, and the tear-down resets them for the next test. A
 * parameterised suite at the end repeats the upgrade prompt for four start-up languages.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameUiTestSupport.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/APIRequest.h"
#include "game/server/ServerHooks.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/Features.h"
#include "game/ui/UiShell.h"
#include "game/server/AdsHooks.h"
#include "support/ServerClientHooks.h"

namespace {

// Counts how often the game restarted from the loading panel.
class CountingLoadingUI : public game::LoadingUI {
public:
    int opens = 0;
    // The count goes up before the base class opens the panel, so the panel still works as a
    // loading screen and a test can check both the number of opens and IsOpen().
    void OpenUI() override {
        ++opens;
        game::LoadingUI::OpenUI();
    }
};

class Dialogs : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    // ScreenFixture has already run the manager once over an empty canvas, so FindPanels() has to
    // run again here, after the last panel has been loaded.
    Dialogs() {
        loading = &LoadPanel<CountingLoadingUI>("LoadingUI");
        special = &LoadPanel<game::SpecialDialogUI>("SpecialDialogUI");
        dialog = &LoadPanel<game::DialogUI>("DialogUI");
        manager->FindPanels();
    }

    // The upgrade prompt loads a table into the process-wide manager; later tests start without one.
    void TearDown() override {
        // The hooks are reached through process-wide accessors, while the panels of this fixture
        // go away with its engine.
        testsupport::ResetServerClientHooks();
        // UpgradePromptLanguages changes this static; without the reset the next test would start
        // in the language of the last case.
        game::LanguageConst::sysLanguage = game::GameLanguage::English;
        game::LocalizationManager::Instance().Read("");
    }

    // Borrowed pointers: the components live on objects under the canvas, which the fixture's
    // engine holds.
    CountingLoadingUI* loading = nullptr;
    game::SpecialDialogUI* special = nullptr;
    game::DialogUI* dialog = nullptr;
};

TEST_F(Dialogs, OpenFillsTheTextsAndButtons) {
    dialog->OpenUI("Title", "Text", {});
    RunSeconds(1);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->txt_title->Value(), "Title");
    EXPECT_EQ(dialog->txt_des->Value(), "Text");
    EXPECT_TRUE(dialog->obj_btn_Close->ActiveSelf());
    // Reopened while already open: title, text and the missing close button are checked without a
    // frame in between, and the empty title has to replace "Title".
    dialog->OpenUI_NoCloseBtn("", "Other", {});
    EXPECT_EQ(dialog->txt_title->Value(), "");
    EXPECT_FALSE(dialog->obj_btn_Close->ActiveSelf());
}

TEST_F(Dialogs, OkWithAConfirmActionLeavesTheDialogOpen) {
    int confirmed = 0;
    dialog->OpenUI("t", "d", [&] { ++confirmed; });
    RunSeconds(1);
    dialog->OnClick();
    RunSeconds(1);
    EXPECT_EQ(confirmed, 1);
    // With a confirm action, OK runs it and leaves the dialog up; with an empty action, as in the
    // next test, the same press closes it.
    EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(Dialogs, OkWithoutActionCloses) {
    dialog->OpenUI("t", "d", {});
    RunSeconds(1);
    dialog->OnClick();
    RunSeconds(1);
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(Dialogs, ConnectionLostOpenedTwiceShowsOneDialogAndReloadsOnce) {
    game::UiShell::InstallServerHooks(game::Features());
    game::ServerHooks::Get().showConnectionLost();
    // The second request comes before a single frame has run, so it meets a dialog that the hook
    // has just opened.
    dialog->OpenConnectLost();
    RunSeconds(1);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->obj_btn_Close->ActiveSelf());
    EXPECT_EQ(dialog->txt_title->Value(), "connect lost");
    dialog->OnClick();
    dialog->OnClick();  // a second press while it fades out
    RunSeconds(1);
    // Two presses without a frame between them must give one reload, or the game would restart
    // twice.
    EXPECT_EQ(loading->opens, 1);
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(Dialogs, SlotsRewardDialogShowsTheAmountAndMessage) {
    game::UiShell::InstallServerHooks(game::Features());
    game::AdsHooks::Get().openSlotsRewardDialog(12, "m-7", {});
    RunSeconds(1);
    EXPECT_TRUE(special->IsOpen());
    EXPECT_TRUE(special->panel_slots_reward->ActiveSelf());
    // The hook takes the amount as a number; 12 becomes the text "X12", while the message id is
    // kept unchanged.
    EXPECT_EQ(special->txt_slots_amount->Value(), "X12");
    EXPECT_EQ(special->msg_id, "m-7");
}

TEST_F(Dialogs, SlotsRewardWithoutValuesShowsNothingAndClearsTheMessage) {
    special->OpenDialog(game::SpecialDialogUI::SpecailDialogType::SlotsReward, {"X3", "m-1"});
    // An empty value list must wipe "X3" and "m-1", otherwise the dialog would show the previous
    // reward and keep its message id.
    special->OpenDialog(game::SpecialDialogUI::SpecailDialogType::SlotsReward, {});
    EXPECT_EQ(special->txt_slots_amount->Value(), "");
    EXPECT_EQ(special->msg_id, "");
}

TEST_F(Dialogs, ClaimingAnOfferwallRewardFollowsItsMarkRequestAndClosesOnTheAnswer) {
    // The fixture has no API manager, so this test adds one for the claim to put its request into.
    auto& api = engine.SceneRoot().CreateChild("Server").AddComponent<game::APIManager>();
    special->OpenDialog(game::SpecialDialogUI::SpecailDialogType::SlotsReward, {"X3", "m-9"});
    RunSeconds(1);
    special->SyncOfferWall();
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(api.ListAPIRequest().empty());
    auto mark = api.ListAPIRequest().back();
    EXPECT_EQ(mark->api, game::APIManager::MSG_MSG_MARK);
    mark->Clear();  // nothing goes over the network here; the answer is handed over below
    mark->ExecSuccessHandler(game::JsonValue::object());
    RunSeconds(1);
    EXPECT_FALSE(special->IsOpen()) << "the dialog closes once the server marked the message";
}

TEST_F(Dialogs, UpgradeRequiredOffersOnlyTheStoreButton) {
    game::UiShell::InstallServerHooks(game::Features());
    game::ServerHooks::Get().showUpgradeRequired("https://store.example/app");
    RunSeconds(1);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->obj_btn_Close->ActiveSelf());
    // OK does not dismiss this prompt, and there is no close button either, so it stays on screen.
    dialog->OnClick();
    RunSeconds(1);
    EXPECT_TRUE(dialog->IsOpen()) << "the player cannot dismiss a required upgrade";
}

// The upgrade prompt comes before the login chain has loaded any table: its
// texts come from the start-up language's table, and no choice is recorded.
struct UpgradePromptCase {
    game::GameLanguage startupLanguage;
    const char* title;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UpgradePromptCase; otherwise a failure would print the struct as raw bytes.
void PrintTo(const UpgradePromptCase& prompt, std::ostream* out) {
    *out << game::GameLanguageName(prompt.startupLanguage);
}

class UpgradePromptLanguages : public Dialogs, public ::testing::WithParamInterface<UpgradePromptCase> {
protected:
    void SetUp() override {
        // SetUp runs after the constructor has loaded the panels, so the prompt has to look up its
        // texts when it opens, not when its layout loads.
        game::LanguageConst::sysLanguage = GetParam().startupLanguage;
        game::LocalizationManager::Instance().Read("");  // no table loaded yet
    }
};

TEST_P(UpgradePromptLanguages, ShowsTheStartupLanguagesTableTexts) {
    game::UiShell::InstallServerHooks(game::Features());
    game::ServerHooks::Get().showUpgradeRequired("https://store.example/app");
    RunSeconds(1);
    EXPECT_EQ(dialog->txt_title->Value(), GetParam().title);
    EXPECT_EQ(dialog->txt_des->Value(), GetParam().text);
    // -1 stands for no recorded choice: loading a table for the prompt must not store its language
    // as the player's.
    EXPECT_EQ(game::GameData::PlayerUILanguage(), -1) << "showing the prompt chooses no language for the player";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UpgradePromptLanguages,
    ::testing::Values(
        UpgradePromptCase{game::GameLanguage::English, "New version",
                          "A new version of the game is required. Please update to keep playing."},
        UpgradePromptCase{game::GameLanguage::Indonesian, "Versi baru",
                          "Versi baru game ini diperlukan. Silakan perbarui untuk terus bermain."},
        UpgradePromptCase{game::GameLanguage::Hindi, "नया संस्करण",
                          "गेम का नया संस्करण ज़रूरी है। खेलना जारी रखने के लिए कृपया अपडेट करें।"},
        UpgradePromptCase{game::GameLanguage::Portuguese_BR, "Nova versão",
                          "É necessária uma nova versão do jogo. Atualize para continuar jogando."}),
    [](const ::testing::TestParamInfo<UpgradePromptCase>& param) {
        // GoogleTest wants unique test names made of letters, digits and underscores, so a
        // language can be listed once only in the values above.
        return std::string(game::GameLanguageName(param.param.startupLanguage));
    });

}  // namespace
