/*
 * Checks the runner that plays UI scripts: it parses text into actions, one to a line, and each
 * Step carries them on through UiInput until the script ends or a failure stops it. The fixtures
 * build a small shop and step the runner on a made-up clock of 1/60 s a frame, so waits cost no
 * real time. One derived fixture shows a reward panel at given times to try the "when" rules, and
 * another supplies the check for an open panel. Two UiRoot tests run scripts inside an engine, and
 * the last one maps window points to canvas units.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRoot.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::ui::ScriptRunner;

// The failure is compared as a whole, so a change of wording in the runner has to be made here
// too.
struct ParseCase {
    const char* name;
    const char* script;
    const char* failure;
};

// The script on one line, so a case reads as what it parses.
void PrintTo(const ParseCase& parse, std::ostream* out) {
    // A raw newline would break the case over several lines of test output, so it is written as a
    // backslash and an n. GoogleTest finds this function through the type of its argument, so it
    // must stay in the namespace of ParseCase.
    for (const char* c = parse.script; *c; ++c) {
        *out << (*c == '\n' ? std::string("\\n") : std::string(1, *c));
    }
}

class ScriptParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParseCases, NamesTheFileAndLine) {
    // Parsing touches no objects, so the input gets an empty list of canvases.
    engine::ui::UiInput input([] { return std::vector<GameObject*>{}; });
    testsupport::TempDir shots;
    ScriptRunner runner(input, shots.Path());
    // A script with a bad line is refused at loading, before any Step, and the runner counts as
    // failed from then on.
    EXPECT_FALSE(runner.LoadText(GetParam().script, "smoke.txt"));
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.Failure(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptParseCases,
    ::testing::Values(
        ParseCase{"UnknownAction", "# a comment\n\njump btn",
                  "smoke.txt:3: unknown action \"jump\" (click, press, type, wait, wait-panel, wait-open, "
                  "expect-text, screenshot, when)"},
        ParseCase{"MissingPath", "click", "smoke.txt:1: click: a PATH is missing"},
        ParseCase{"SecondsThatAreNoNumber", "wait soon", "smoke.txt:1: wait: expected seconds, found \"soon\""},
        ParseCase{"NegativeSeconds", "press btn -1", "smoke.txt:1: press: expected seconds, found \"-1\""},
        ParseCase{"WaitNotANumber", "wait nan", "smoke.txt:1: wait: expected seconds, found \"nan\""},
        ParseCase{"WaitInfinityOnTheSecondLine", "wait 1\nwait inf",
                  "smoke.txt:2: wait: expected seconds, found \"inf\""},
        ParseCase{"PressNotANumber", "press btn nan", "smoke.txt:1: press: expected seconds, found \"nan\""},
        ParseCase{"PressInfinityWord", "press btn infinity",
                  "smoke.txt:1: press: expected seconds, found \"infinity\""},
        ParseCase{"WaitPanelMinusInfinity", "wait-panel shop -inf",
                  "smoke.txt:1: wait-panel: expected seconds, found \"-inf\""},
        ParseCase{"WaitPanelUpperCaseNotANumber", "wait-panel shop NAN",
                  "smoke.txt:1: wait-panel: expected seconds, found \"NAN\""},
        ParseCase{"WaitOpenWithoutPath", "wait-open", "smoke.txt:1: wait-open: a PATH is missing"},
        ParseCase{"WaitOpenInfinity", "wait-open shop inf",
                  "smoke.txt:1: wait-open: expected seconds, found \"inf\""},
        ParseCase{"WaitOpenExtraArgument", "wait-open shop 2 3", "smoke.txt:1: wait-open: unexpected \"3\""},
        ParseCase{"ExtraArgument", "click a 2 b", "smoke.txt:1: click: unexpected \"b\""},
        ParseCase{"ClickSecondsThatAreNoNumber", "click a b", "smoke.txt:1: click: expected seconds, found \"b\""},
        ParseCase{"WhenWithoutClick", "when reward tap reward/btn_ok",
                  "smoke.txt:1: when: expected \"when PATH click TARGET\""},
        ParseCase{"WhenWithoutTarget", "when reward click", "smoke.txt:1: when: expected \"when PATH click TARGET\""},
        ParseCase{"WhenWithMore", "when reward click reward/btn_ok now",
                  "smoke.txt:1: when: unexpected \"now\""},
        ParseCase{"ScreenshotNameWithAPath", "screenshot ../etc/x",
                  "smoke.txt:1: screenshot: NAME must be letters, digits, '.', '_' or '-', found \"../etc/x\""}),
    testsupport::NameField{});

TEST(ScriptRunner, ParsesEveryAction) {
    engine::ui::UiInput input([] { return std::vector<GameObject*>{}; });
    testsupport::TempDir shots;
    ScriptRunner runner(input, shots.Path());
    ASSERT_TRUE(runner.LoadText("click a/b\npress spin 1.5\ntype form/input_name Ana Li\nwait 2\n"
                                "wait-panel shop\nwait-panel shop 3\nexpect-text t Hello  world\nscreenshot lobby_1\n"
                                "wait-open shop\nwait-open shop 4\nclick a/c 3\nwhen reward click reward/btn_ok\n",
                                "s.txt"));
    const auto& actions = runner.Actions();
    // Stops the test on a wrong count, as the checks below index up to 11.
    ASSERT_EQ(actions.size(), 12u);
    EXPECT_EQ(actions[0].seconds, 0) << "a click without seconds is at once";
    EXPECT_EQ(actions[10].seconds, 3);
    // A rule keeps the panel it watches in path and the object it clicks in text.
    EXPECT_EQ(actions[11].command, ScriptRunner::Command::When);
    EXPECT_EQ(actions[11].path, "reward");
    EXPECT_EQ(actions[11].text, "reward/btn_ok");
    EXPECT_EQ(actions[1].seconds, 1.5);
    // The text runs to the end of the line, spaces included; the expect-text action further down
    // shows that two spaces in a row stay two.
    EXPECT_EQ(actions[2].text, "Ana Li");
    EXPECT_EQ(actions[4].seconds, 10) << "the default panel timeout";
    EXPECT_EQ(actions[5].seconds, 3);
    EXPECT_EQ(actions[6].text, "Hello  world");
    EXPECT_EQ(actions[7].line, 8);
    EXPECT_EQ(actions[8].command, ScriptRunner::Command::WaitOpen);
    EXPECT_EQ(actions[8].path, "shop");
    EXPECT_EQ(actions[8].seconds, 10) << "the default open timeout";
    EXPECT_EQ(actions[9].seconds, 4);
}

// A canvas "Canvas" with a shop panel: a title, a buy button that renames the
// title, a name field, and a hidden reward panel the button shows.
struct ScriptFixture : ::testing::Test {
    // The order of the members matters: each panel needs its parent, and the runner needs the
    // input and the folder. They are destroyed in reverse, so the runner goes first.
    GameObject holder{"holder"};
    GameObject& canvas = uitest::MakeCanvas(holder);
    GameObject& shop = uitest::Panel(canvas, "shop", 0, 0, 1080, 1920);
    engine::ui::Text& title = uitest::Box(shop, "txt_title", 0, 1800, 1080, 100).AddComponent<engine::ui::Text>();
    GameObject& buy = uitest::Panel(shop, "btn_buy", 100, 100, 300, 100);
    GameObject& input = uitest::Panel(shop, "input_name", 100, 300, 600, 80);
    GameObject& reward = uitest::Panel(canvas, "reward", 0, 0, 1080, 1920);
    engine::ui::UiInput ui{[this] { return std::vector<GameObject*>{&canvas}; }};
    testsupport::TempDir shots;
    ScriptRunner runner{ui, shots.Path()};
    int longPresses = 0;

    ScriptFixture() {
        title.SetText("Shop");
        auto& button = buy.AddComponent<engine::ui::Button>();
        // Long enough for a plain click to stay a click, and short enough for the scripts' "press
        // ... 1.2" to go past it.
        button.SetLongPressSeconds(1);
        button.OnClick().Connect([this] { title.SetText("Bought"); });
        button.OnLongPress().Connect([this] {
            ++longPresses;
            reward.SetActive(true);
        });
        input.AddComponent<engine::ui::InputField>();
        // The reward panel covers the whole canvas and would take the shop's presses, so it starts
        // hidden.
        reward.SetActive(false);
    }

    // Runs frames of 1/60 s until the script ends (or a frame limit).
    void Run(int maxFrames = 2000) {
        // The clock starts at 0 on each run. The limit of 2000 frames is about 33 s of script
        // time, and it ends the loop if a script never finishes.
        double now = 0;
        for (int frame = 0; frame < maxFrames && !runner.Finished(); ++frame) {
            // The input and the runner get the same time, so a press held by the script and the
            // button's long press are measured on one clock.
            ui.Tick(now);
            runner.Step(now, now);
            // Nothing is drawn in this fixture, so the loop itself answers a pending screenshot as
            // taken. The loops of the derived fixtures have no such step, and their scripts take
            // no screenshots.
            if (runner.PendingScreenshot()) {
                runner.ScreenshotDone(true);
            }
            now += 1.0 / 60;
        }
    }
};

TEST_F(ScriptFixture, ClicksTypesWaitsAndChecks) {
    // A path may begin with the canvas's name or below it. On an input field expect-text compares
    // the typed value, and wait-panel finds the reward because the long press just before it has
    // shown it.
    ASSERT_TRUE(runner.LoadText("click Canvas/shop/btn_buy\nexpect-text shop/txt_title Bought\n"
                                "type shop/input_name Ana Li\nexpect-text shop/input_name Ana Li\n"
                                "press shop/btn_buy 1.2\nwait-panel reward 1\nscreenshot after\n",
                                "smoke.txt"));
    Run();
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(longPresses, 1);
}

TEST_F(ScriptFixture, FirstFailedExpectationStopsWithWhatWasExpectedAndFound) {
    ASSERT_TRUE(runner.LoadText("# title check\nexpect-text shop/txt_title Store\nclick shop/btn_buy\n", "smoke.txt"));
    Run();
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.Failure(), "smoke.txt:2: expect-text shop/txt_title: expected \"Store\", found \"Shop\"");
    EXPECT_EQ(title.Value(), "Shop") << "nothing after the failure ran";
}

TEST_F(ScriptFixture, ClickingSomethingCoveredOrMissingFails) {
    // It is the later of two panels of the same size, so it lies on top and gets the pointer.
    reward.SetActive(true);  // covers the shop
    ASSERT_TRUE(runner.LoadText("click shop/btn_buy\n", "smoke.txt"));
    Run();
    EXPECT_EQ(runner.Failure(),
              "smoke.txt:1: \"shop/btn_buy\" cannot be pressed: the pointer reaches \"holder/Canvas/reward\" there");

    // Loading again starts the runner afresh, even after a failure. A missing object is reported
    // without a word about the pointer, as there is no place to press.
    ASSERT_TRUE(runner.LoadText("click shop/btn_sell\n", "smoke.txt"));
    Run();
    EXPECT_EQ(runner.Failure(), "smoke.txt:1: no object at \"shop/btn_sell\"");
}

// The reward panel pops up by itself at moments the script cannot know; its
// OK button hides it (while `okHides`) and counts the presses.
struct PopUpFixture : ScriptFixture {
    // The base fixture is complete by now, so this button is added below a panel that is already
    // hidden.
    engine::ui::Button& ok = uitest::Panel(reward, "btn_ok", 400, 400, 200, 100).AddComponent<engine::ui::Button>();
    int okPresses = 0;
    bool okHides = true;

    PopUpFixture() {
        ok.OnClick().Connect([this] {
            ++okPresses;
            // Read at each click, so a test can change okHides after the handler is connected.
            if (okHides) {
                reward.SetActive(false);
            }
        });
    }

    // Runs the script, showing the reward panel at each of the given seconds.
    void RunShowingAt(std::vector<double> shows, int maxFrames = 2000) {
        double now = 0;
        for (int frame = 0; frame < maxFrames && !runner.Finished(); ++frame) {
            // The times must be in rising order, as only the first one is looked at. Adding up
            // 1/60 is not exact, and the small margin keeps a time like 1.5 from slipping to the
            // next frame. The list is a copy, so it can be used up.
            while (!shows.empty() && now + 1e-9 >= shows.front()) {
                reward.SetActive(true);
                shows.erase(shows.begin());
            }
            ui.Tick(now);
            runner.Step(now, now);
            now += 1.0 / 60;
        }
    }
};

TEST_F(PopUpFixture, AWhenRuleAnswersEveryShowingWhileTheScriptGoesOn) {
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\nwait 3\nclick shop/btn_buy\n", "rules.txt"));
    // All three showings fall within the wait of 3 s, and the button hides the panel after each,
    // so the rule sees three separate ones. Its clicks do not cut the wait short.
    RunShowingAt({0.5, 1.5, 2.2});
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(okPresses, 3);
    EXPECT_EQ(title.Value(), "Bought") << "the script's own actions ran after the rule's clicks";
}

TEST_F(PopUpFixture, AWhenRuleClicksOncePerShowing) {
    okHides = false;  // the panel stays up after the press, as a panel does during its closing animation
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\nwait 1\n", "rules.txt"));
    // The panel is up from 0.2 s until the script ends at 1 s, which is nearly fifty frames, yet
    // the rule may press only on one of them.
    RunShowingAt({0.2});
    EXPECT_EQ(okPresses, 1);
}

TEST_F(PopUpFixture, AWhenRuleWaitsUntilItsTargetCanBePressedAndNeverFails) {
    ok.SetInteractable(false);
    // The first rule's target exists but takes no presses, and the second one's does not exist. An
    // ordinary click would fail on a missing object; a rule just keeps waiting.
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\nwhen reward click reward/btn_missing\nwait 1\n",
                                "rules.txt"));
    RunShowingAt({0.1});
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(okPresses, 0);

    ok.SetInteractable(true);
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\nwait 1\n", "rules.txt"));
    // No showing is needed: nobody pressed the button in the first run, so the panel is still up.
    RunShowingAt({});
    EXPECT_EQ(okPresses, 1) << "the showing is answered once its button takes presses";
}

TEST_F(PopUpFixture, AWhenRuleRestsWhileTheScriptHoldsAPress) {
    reward.Local().anchoredPosition = {0, 1000};  // beside the shop's buttons, not over them
    reward.Local().sizeDelta = {1080, 600};
    ok.Owner().Local().anchoredPosition = {400, 100};
    // The panel appears at 0.1 s, in the middle of the 1.2 s press. A click by the rule would need
    // the pointer that the script is holding, and the long press after 1 s would be lost. The
    // script ends with the press, so the rule gets no turn.
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\npress shop/btn_buy 1.2\n", "rules.txt"));
    RunShowingAt({0.1});
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(longPresses, 1) << "the held press was not let go by a rule's click";
    EXPECT_EQ(okPresses, 0);
}

TEST_F(PopUpFixture, AClickWithSecondsWaitsForItsTargetToBeUncovered) {
    reward.SetActive(true);  // covers the shop until its OK button hides it
    // Without the 2 seconds this click would fail at once, since the panel covers the button at
    // the start. With them it is tried again until the rule's click has cleared the way.
    ASSERT_TRUE(runner.LoadText("when reward click reward/btn_ok\nclick shop/btn_buy 2\n", "rules.txt"));
    RunShowingAt({});
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    EXPECT_EQ(title.Value(), "Bought");

    // Now nothing takes the panel away, so the click runs out of time. The failure is the usual
    // one for a covered target, with the time added at the end.
    okHides = false;
    reward.SetActive(true);
    ASSERT_TRUE(runner.LoadText("click shop/btn_buy 0.5\n", "rules.txt"));
    RunShowingAt({});
    EXPECT_EQ(runner.Failure(), "rules.txt:1: \"shop/btn_buy\" cannot be pressed: the pointer reaches "
                                "\"holder/Canvas/reward\" there after 0.5 s");
}

// No script line or timer shows the reward panel here, so the wait can end only by its limit.
TEST_F(ScriptFixture, WaitPanelTimesOut) {
    ASSERT_TRUE(runner.LoadText("wait-panel reward 0.5\n", "smoke.txt"));
    Run();
    EXPECT_EQ(runner.Failure(), "smoke.txt:1: wait-panel: \"reward\" is still inactive after 0.5 s");
}

// The engine cannot tell whether a panel is open; the test's check says the
// reward panel is open from `openAt` seconds on (a panel that is active long
// before its opening animation ends).
struct OpenCheckFixture : ScriptFixture {
    // A member and not a local of the loop, because the open check reads it too. It is not reset
    // between runs, so a second script starts at the time where the first one stopped.
    double now = 0;
    double openAt = 1.5;
    OpenCheckFixture() {
        // Active from the start, so a wait that looked at nothing but the active state would end
        // at once.
        reward.SetActive(true);
        runner.SetOpenCheck([this](GameObject& object) { return &object == &reward && now >= openAt; });
    }
    void RunTimed(int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames && !runner.Finished(); ++frame) {
            // The input is not ticked, since these scripts only wait and never press. The step
            // comes before the clock moves, so the check sees the same time as the runner.
            runner.Step(now, now);
            now += 1.0 / 60;
        }
    }
};

TEST_F(OpenCheckFixture, WaitOpenWaitsUntilTheCheckSaysOpen) {
    ASSERT_TRUE(runner.LoadText("wait-open reward\n", "smoke.txt"));
    RunTimed();
    EXPECT_FALSE(runner.Failed()) << runner.Failure();
    // The loop adds one more frame after the step that ends the script, so the clock is slightly
    // past openAt; 0.05 s is three frames.
    EXPECT_NEAR(now, openAt, 0.05) << "no earlier than the check said open, and at once after";
}

TEST_F(OpenCheckFixture, WaitOpenTimesOutNamingThePanel) {
    // The limit of 0.5 s is over well before openAt, so the check never says yes.
    ASSERT_TRUE(runner.LoadText("wait-open reward 0.5\n", "smoke.txt"));
    RunTimed();
    EXPECT_EQ(runner.Failure(), "smoke.txt:1: wait-open: \"reward\" is still not open after 0.5 s");
    // A missing object does not fail at once, as the panel may still be created; it gets its own
    // message when the time is up. The limit counts from the start of this wait, not from the
    // first run.
    ASSERT_TRUE(runner.LoadText("wait-open shop/missing 0.5\n", "smoke.txt"));
    RunTimed();
    EXPECT_EQ(runner.Failure(), "smoke.txt:1: wait-open: \"shop/missing\" does not exist after 0.5 s");
}

TEST_F(ScriptFixture, WaitOpenWithoutAnOpenCheckFailsAtOnce) {
    ASSERT_TRUE(runner.LoadText("wait-open reward\n", "smoke.txt"));
    // A single frame is enough, which shows that the runner does not sit out the default timeout
    // of 10 s for an answer that cannot come.
    Run(1);
    EXPECT_EQ(runner.Failure(), "smoke.txt:1: wait-open: nothing tells whether a panel is open (no open check is set)");
}

TEST(UiRoot, PlaysAScriptOnSimulatedFramesThenQuits) {
    // The frame limit is a backstop that ends the run if the script does not.
    engine::Engine engine({.simulated = true, .maxFrames = 600});
    uitest::RecordingRenderer renderer;
    engine::ui::UiRoot ui(engine, &renderer);
    // Input goes in through the pump and drawing happens in the presenter, so both must be set
    // before Run for the script to click and to take its screenshot.
    engine.SetEventPump([&] { ui.DispatchInput(); });
    engine.SetPresenter([&] { ui.Present(); });
    auto& button = uitest::Panel(ui.MainCanvas(), "btn_ok", 0, 0, 200, 100);
    int clicks = 0;
    button.AddComponent<engine::ui::Button>().OnClick().Connect([&] { ++clicks; });
    testsupport::TempDir dir;
    auto script = dir.Write("script.txt", "wait 1\nclick btn_ok\nscreenshot done\n");
    ASSERT_TRUE(ui.StartScript(script, dir.Path() / "shots"));
    engine.Run();

    EXPECT_FALSE(ui.ScriptFailed()) << ui.ScriptFailure();
    EXPECT_EQ(clicks, 1);
    // The name in the script gets the folder in front and ".png" behind it.
    EXPECT_EQ(renderer.screenshots, (std::vector<std::string>{(dir.Path() / "shots" / "done.png").string()}));
    // Far below the 600 allowed, so it was the end of the script and not the limit that stopped
    // the engine.
    EXPECT_LT(engine.Clock().FrameCount(), 120) << "quits when the script ends";
    EXPECT_NE(renderer.Find("sprite:"), nullptr) << "the canvas was drawn";
}

TEST(UiRoot, HandsItsOpenCheckToTheScriptItStarts) {
    engine::Engine engine({.simulated = true, .maxFrames = 600});
    // There is no renderer and no presenter is set, as waiting for a panel needs no drawing.
    engine::ui::UiRoot ui(engine, nullptr);
    engine.SetEventPump([&] { ui.DispatchInput(); });
    auto& shop = uitest::Panel(ui.MainCanvas(), "shop", 0, 0, 200, 100);
    int asked = 0;
    // Set before StartScript, so the new runner has it from its first step. The counter proves
    // that the check was asked and the wait did not end for another reason.
    ui.SetOpenCheck([&](GameObject& object) {
        ++asked;
        return &object == &shop;
    });
    testsupport::TempDir dir;
    auto script = dir.Write("open.script", "wait-open shop 1\n");
    ASSERT_TRUE(ui.StartScript(script, dir.Path()));
    engine.Run();
    EXPECT_FALSE(ui.ScriptFailed()) << ui.ScriptFailure();
    EXPECT_GT(asked, 0);
    // The check says yes the first time, so the script ends within a few frames and not at its 1 s
    // limit.
    EXPECT_LT(engine.Clock().FrameCount(), 10);
}

}  // namespace

namespace {

TEST(UiRoot, FindsEveryTopLevelCanvasAndMapsWindowPointsToCanvasUnits) {
    engine::Engine engine({.simulated = true});
    uitest::RecordingRenderer renderer;
    renderer.canvas = engine::Canvas::ForOutput(540, 960);  // half the reference size
    engine::ui::UiRoot ui(engine, &renderer);
    auto& popups = engine.SceneRoot().CreateChild("popups");
    popups.AddComponent<engine::ui::CanvasRoot>().SetSortOrder(3);
    // A canvas below another canvas is not listed on its own, which is why two are expected and
    // not three.
    popups.CreateChild("nested").AddComponent<engine::ui::CanvasRoot>();  // part of popups' tree
    auto canvases = ui.Canvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], &ui.MainCanvas());
    EXPECT_EQ(canvases[1], &popups);

    auto& button = uitest::Panel(popups, "btn", 0, 0, 200, 100);  // lower-left corner of the canvas
    int clicks = 0;
    button.AddComponent<engine::ui::Button>().OnClick().Connect([&] { ++clicks; });
    // Called by hand, because the engine is not run in this test.
    ui.DispatchInput();
    // Window pixels (y down) of the output: (50, 940) is 20 px above the bottom-left corner.
    engine::Vec2 point = popups.GetComponent<engine::ui::CanvasRoot>()->FromDrawSpace(
        renderer.WindowToCanvas({50, 940}));
    // One output pixel is two canvas units here: x = 50 * 2 = 100 and y = (960 - 940) * 2 = 40.
    // That is inside the 200 x 100 button, so the press below counts as a click.
    EXPECT_EQ(point, (engine::Vec2{100, 40}));
    ui.Input().PointerDown(point, 0);
    ui.Input().PointerUp(point, 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
