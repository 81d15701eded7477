/*
 * Runs LocalizationManager through table lookups, loads, language decisions and content paths. The
 * fixture writes tables into a temporary folder and drives the load tasks frame by frame, counting
 * listener calls in reloads_ and completion callbacks in completions_. The two counters are kept
 * apart because a load that is skipped or finds no table still completes but tells no listener.
 * Language, locale and stored choice are process-wide, so the base fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "I18nTestSupport.h"
#include "engine/Task.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using game::GameLanguage;
using game::LanguageConst;
using game::LocalizationManager;

class LocalizationManagerTest : public i18ntest::LanguageStateTest {
protected:
    void SetUp() override {
        // The base saves DataPath and AssetDir and later restores them, so it must run before they
        // are changed here.
        LanguageStateTest::SetUp();
        LanguageConst::DataPath = tables_.Path().string();
        LanguageConst::AssetDir = "tables";
        // The returned connection is dropped, yet the listener stays connected; only Disconnect
        // removes one.
        manager_.AddOnReadLanguageOver([this] { ++reloads_; });
    }

    // The file name is the language name plus .bytes, in the folder that AssetDir names, such as
    // tables/Portuguese_BR.bytes. Writing again replaces what the next load reads.
    void WriteTable(GameLanguage language, std::string_view bytes) {
        tables_.Write("tables/" + std::string(game::GameLanguageName(language)) + ".bytes", bytes);
    }

    // Starts a load and runs frames until it has finished.
    void Load(GameLanguage language, bool isfirst) {
        const engine::TaskHandle handle = Start(language, isfirst);
        RunUntilDone(handle);
    }
    // The load runs its first steps inside Start, before any Tick, so a test can look at the state
    // in the middle of a load by holding the handle and running no frames.
    engine::TaskHandle Start(GameLanguage language, bool isfirst) {
        return scheduler_.Start(manager_.LoadLanguageConfig(language, isfirst, [this] { ++completions_; }));
    }
    void RunUntilDone(const engine::TaskHandle& handle) {
        // Ten frames are the limit, so a load that never ends fails the assertion below instead of
        // hanging. That assertion leaves only this helper, and the calling test goes on.
        for (int frame = 0; frame < 10 && handle.IsRunning(); ++frame) {
            scheduler_.Tick(1.0 / 60, 1.0 / 60);
        }
        ASSERT_TRUE(handle.IsDone());
    }

    testsupport::TempDir tables_;
    engine::TaskScheduler scheduler_;
    // A manager of the test's own rather than Instance(), so table, listeners and chooser go away
    // with the test.
    LocalizationManager manager_;
    int reloads_ = 0;
    int completions_ = 0;
};

TEST_F(LocalizationManagerTest, GetAppliesEscapesAndMissingKeysReadEmpty) {
    // The table holds a backslash and a letter, not control characters. Get turns \n into a line
    // break and \t into U+3000, the wide space, not into a tab. The literals are split because A
    // would otherwise be read as part of the \x02 escape.
    manager_.Read(
        "nl\x02"
        "A\\nB\r\nsp\x02"
        "A\\tB\r\nboth\x02\\t\\n\r\nplain\x02text");
    testsupport::LogCapture log;
    EXPECT_EQ(manager_.Get("nl"), "A\nB");
    EXPECT_EQ(manager_.Get("sp"), "A\u3000B");
    EXPECT_EQ(manager_.Get("both"), "\u3000\n");
    EXPECT_EQ(manager_.Get("plain"), "text");
    // Checked before the missing key is asked for, because that lookup writes to the log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager_.Get("str_nowhere"), "");
    EXPECT_EQ(log.Count("Key not exits:str_nowhere"), 1);
}

TEST_F(LocalizationManagerTest, ReadReplacesTheWholeTable) {
    manager_.Read(
        "a\x02"
        "A");
    manager_.Read(
        "b\x02"
        "B");
    // The key a is gone: a read does not merge with the table before it.
    EXPECT_EQ(manager_.StringDict(), (game::StringTable{{"b", "B"}}));
}

TEST_F(LocalizationManagerTest, FirstLoadReadsTheTableSetsTheLocaleAndTellsListeners) {
    WriteTable(GameLanguage::Indonesian, "k\x02nilai\r\n");
    testsupport::LogCapture log;
    const engine::TaskHandle handle = Start(GameLanguage::Indonesian, true);
    // The language and the stored choice change when the load starts.
    EXPECT_EQ(LanguageConst::sysLanguage, GameLanguage::Indonesian);
    EXPECT_EQ(game::GameData::PlayerUILanguage(), 1);
    EXPECT_EQ(manager_.LanguageResourceDir(), "Indonesian");
    EXPECT_TRUE(manager_.IsLoading());
    // Completion, table and locale wait for the frames that RunUntilDone runs, unlike the
    // language, the stored number and the folder checked above.
    EXPECT_EQ(completions_, 0);
    RunUntilDone(handle);

    EXPECT_EQ(manager_.Get("k"), "nilai");
    EXPECT_EQ(LanguageConst::sysCulture.name, "id-ID");
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(completions_, 1);
    EXPECT_FALSE(manager_.IsLoading());
    EXPECT_TRUE(log.Contains("Change language, current language is Indonesian"));
    EXPECT_TRUE(log.Contains("language reload\uFF0Ccurrent language is Indonesian"));
}

TEST_F(LocalizationManagerTest, EveryLanguageSetsItsNumberLocale) {
    const std::vector<std::pair<GameLanguage, std::string>> cases = {{GameLanguage::English, "en-US"},
                                                                     {GameLanguage::Indonesian, "id-ID"},
                                                                     {GameLanguage::Hindi, "hi-IN"},
                                                                     {GameLanguage::Hindi_English, "en"},
                                                                     {GameLanguage::Portuguese_BR, "pt-BR"}};
    for (const auto& [language, locale] : cases) {
        WriteTable(language, "k\x02v");
        // A first load is used because it is never skipped, whatever language is stored.
        Load(language, true);
        EXPECT_EQ(LanguageConst::sysCulture.name, locale) << game::GameLanguageName(language);
    }
}

TEST_F(LocalizationManagerTest, MissingTableKeepsThePreviousTableAndLocale) {
    WriteTable(GameLanguage::English, "k\x02old\r\n");
    Load(GameLanguage::English, true);
    // The English load has raised both counters to 1, so they restart here to count only the load
    // without a table.
    reloads_ = 0;
    completions_ = 0;
    testsupport::LogCapture log;
    Load(GameLanguage::Portuguese_BR, false);

    EXPECT_EQ(manager_.Get("k"), "old");
    EXPECT_EQ(LanguageConst::sysCulture.name, "en-US");
    EXPECT_EQ(reloads_, 0);
    // The completion still comes, so a caller waiting for the load can go on. Texts and locale
    // remain English, while language, stored number and folder had already moved when the load
    // started.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(LanguageConst::sysLanguage, GameLanguage::Portuguese_BR);
    EXPECT_EQ(game::GameData::PlayerUILanguage(), 4);
    EXPECT_EQ(manager_.LanguageResourceDir(), "Portuguese_BR");
    EXPECT_TRUE(log.Contains("Portuguese_BR.bytes"));
}

TEST_F(LocalizationManagerTest, NonFirstLoadOfTheStoredLanguageOnlyCompletes) {
    WriteTable(GameLanguage::Hindi, "k\x02v1");
    Load(GameLanguage::Hindi, true);
    // The file changes between the loads, so a second read would show as v2 in the lookup below.
    WriteTable(GameLanguage::Hindi, "k\x02v2");
    reloads_ = 0;
    testsupport::LogCapture log;
    Load(GameLanguage::Hindi, false);
    EXPECT_EQ(manager_.Get("k"), "v1");
    EXPECT_EQ(reloads_, 0);
    // One completion from each of the two loads, since this counter was not reset.
    EXPECT_EQ(completions_, 2);
    EXPECT_FALSE(log.Contains("Change language"));

    // A first load of the same language is never skipped.
    Load(GameLanguage::Hindi, true);
    EXPECT_EQ(manager_.Get("k"), "v2");
}

TEST_F(LocalizationManagerTest, NonFirstLoadDuringALoadOnlyCompletesButFirstLoadsGoOn) {
    WriteTable(GameLanguage::English,
               "k\x02"
               "en");
    WriteTable(GameLanguage::Indonesian, "k\x02id");
    WriteTable(GameLanguage::Hindi, "k\x02hi");
    // No frame runs after this, so the English load is still under way when the next one is asked
    // for.
    const engine::TaskHandle running = Start(GameLanguage::English, true);
    Load(GameLanguage::Indonesian, false);
    // The one completion belongs to the Indonesian request, which ended at once without changing
    // the language; the English load has not finished yet.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(LanguageConst::sysLanguage, GameLanguage::English);

    const engine::TaskHandle first = Start(GameLanguage::Hindi, true);
    RunUntilDone(running);
    RunUntilDone(first);
    // The English and Hindi loads add one completion each. Although they overlapped, the table
    // left at the end is the one of the language started last.
    EXPECT_EQ(completions_, 3);
    EXPECT_EQ(LanguageConst::sysLanguage, GameLanguage::Hindi);
    EXPECT_EQ(manager_.Get("k"), "hi");
}

TEST_F(LocalizationManagerTest, CancelledLoadDoesNotBlockLaterLoads) {
    WriteTable(GameLanguage::Indonesian, "k\x02id");
    const engine::TaskHandle handle = Start(GameLanguage::English, true);
    handle.Cancel();
    // The cancellation needs a frame to take effect. If the manager still counted as loading, the
    // non-first load below would only complete and k would not be found.
    scheduler_.Tick(1.0 / 60, 1.0 / 60);
    EXPECT_FALSE(manager_.IsLoading());
    Load(GameLanguage::Indonesian, false);
    EXPECT_EQ(manager_.Get("k"), "id");
}

TEST_F(LocalizationManagerTest, DisconnectedListenersAreNotCalled) {
    int calls = 0;
    auto connection = manager_.AddOnReadLanguageOver([&calls] { ++calls; });
    manager_.OnReadLanguageOver();
    connection.Disconnect();
    manager_.OnReadLanguageOver();
    EXPECT_EQ(calls, 1);
    // The fixture's own listener is still connected and hears both calls, so disconnecting one
    // listener leaves the others in place.
    EXPECT_EQ(reloads_, 2);
}

TEST_F(LocalizationManagerTest, InitLanguageTakesTheDeviceLanguage) {
    struct Case {
        GameLanguage current;
        std::string device;
        GameLanguage language;
        std::string locale;
    };
    const std::vector<Case> cases = {
        {GameLanguage::English, "Indonesian", GameLanguage::Indonesian, "id-ID"},
        {GameLanguage::English, "Portuguese", GameLanguage::English, "en-US"},
        {GameLanguage::Hindi, "Unknown", GameLanguage::English, "en-US"},
        {GameLanguage::Hindi, "Hindi", GameLanguage::Hindi, "hi-IN"},
        // no locale has the display name of these two: the locale stays as it was
        {GameLanguage::Hindi_English, "English", GameLanguage::Hindi_English, "id-ID"},
        {GameLanguage::Portuguese_BR, "Portuguese", GameLanguage::Portuguese_BR, "id-ID"},
    };
    for (const Case& c : cases) {
        // The table is filled first so that the last check shows InitLanguage clearing it.
        manager_.Read("k\x02v");
        LanguageConst::sysLanguage = c.current;
        // Every case starts from id-ID, so a locale that was left alone can be told from one that
        // was set to en-US or hi-IN.
        LanguageConst::sysCulture = game::NumberLocale::IdID();
        manager_.InitLanguage(c.device);
        EXPECT_EQ(LanguageConst::sysLanguage, c.language) << c.device;
        EXPECT_EQ(LanguageConst::sysCulture.name, c.locale) << c.device;
        EXPECT_TRUE(manager_.StringDict().empty());
    }
}

TEST_F(LocalizationManagerTest, FinalLanguageLoadsTheDecidedTable) {
    WriteTable(GameLanguage::Hindi_English, "k\x02india");
    WriteTable(GameLanguage::Portuguese_BR,
               "k\x02"
               "brasil");
    int comps = 0;
    game::GameData::SetPlayerUILanguage(0);
    // India, switch on, stored English: the English table for India.
    auto handle =
        scheduler_.Start(manager_.LoadFinalLanguage({game::kMainCountryHiIN, 1, "X", 0}, [&] { ++comps; }));
    RunUntilDone(handle);
    EXPECT_EQ(manager_.Get("k"), "india");
    EXPECT_EQ(comps, 1);
    // The final load is a first load: never skipped, even for the stored language.
    game::GameData::SetPlayerUILanguage(4);
    handle =
        scheduler_.Start(manager_.LoadFinalLanguage({game::kMainCountryPtBR, 0, "X", 4}, [&] { ++comps; }));
    RunUntilDone(handle);
    EXPECT_EQ(manager_.Get("k"), "brasil");
    EXPECT_EQ(comps, 2);
}

TEST_F(LocalizationManagerTest, FinalLanguageInIndiaAsksTheChooserWhenNeverChosen) {
    WriteTable(GameLanguage::Hindi_English, "k\x02india");
    int comps = 0;
    LocalizationManager::Callback handed;
    // The chooser receives the completion callback itself and decides when it runs. The test only
    // keeps it, as a dialog would while the player is choosing.
    manager_.SetLanguageChooser([&](LocalizationManager::Callback comp) { handed = std::move(comp); });
    auto handle =
        scheduler_.Start(manager_.LoadFinalLanguage({game::kMainCountryHiIN, 1, "B", -1}, [&] { ++comps; }));
    RunUntilDone(handle);
    // The Hindi_English table exists but is not read while the choice is open. The load task is
    // over all the same, and comps stays 0 until the kept callback is called.
    EXPECT_TRUE(manager_.StringDict().empty());
    EXPECT_EQ(comps, 0);
    ASSERT_TRUE(handed);
    handed();
    EXPECT_EQ(comps, 1);
}

TEST_F(LocalizationManagerTest, FinalLanguageWithoutChooserGoesOnWithTheDefaultChoice) {
    WriteTable(GameLanguage::Hindi_English, "k\x02india");
    int comps = 0;
    auto handle =
        scheduler_.Start(manager_.LoadFinalLanguage({game::kMainCountryHiIN, 1, "B", -1}, [&] { ++comps; }));
    RunUntilDone(handle);
    EXPECT_EQ(manager_.Get("k"), "india");
    // The default is stored as 3 like a real choice, so the next decision finds a stored language
    // and does not ask.
    EXPECT_EQ(game::GameData::PlayerUILanguage(), 3);
    EXPECT_EQ(comps, 1);
}

TEST_F(LocalizationManagerTest, PackagedTablesLoadFromTheAppsDataFolder) {
    // These replace the temporary folder from SetUp with the tables that ship with the game. The
    // macro has to come from the build, and the base fixture restores both values.
    LanguageConst::DataPath = REELHOUSE_ASSETS_DIR;
    LanguageConst::AssetDir = "i18n";
    Load(GameLanguage::Hindi, true);
    EXPECT_EQ(manager_.Get("str_doller"), "\u20B9");
    EXPECT_EQ(manager_.Get("txt_255"), "शुभकामनाएँ!");
    EXPECT_EQ(LanguageConst::sysCulture.name, "hi-IN");
    // A non-first load is enough here, because the stored language is Hindi and no load is
    // running. The rupee sign is the same in both tables, so txt_255 is the lookup that proves the
    // change.
    Load(GameLanguage::Hindi_English, false);
    EXPECT_EQ(manager_.Get("txt_255"), "Good luck!");
    EXPECT_EQ(manager_.Get("str_doller"), "\u20B9");
    EXPECT_EQ(LanguageConst::sysCulture.name, "en");
}

TEST(AppContentPathTest, FollowsThePlatformsFolderConventions) {
    using game::ContentPlatform;
    // The phone platforms have fixed folders, so the last argument "x" leaves no trace in their
    // paths. Android addresses the inside of the package file through a jar URL. Each result ends
    // in a slash, so a file name can follow directly.
    EXPECT_EQ(LocalizationManager::AppContentPath(ContentPlatform::IPhone, "/app/Data", "x"),
              "/app/Data/Raw/");
    EXPECT_EQ(LocalizationManager::AppContentPath(ContentPlatform::Android, "/data/app/base.apk", "x"),
              "jar:file:///data/app/base.apk!/assets/");
    // Elsewhere the two arguments are joined, and backslashes become forward slashes.
    EXPECT_EQ(LocalizationManager::AppContentPath(ContentPlatform::Other, "C:\\Game\\Data", "Streaming"),
              "C:/Game/Data/Streaming/");
    // Without arguments the path is built from the current LanguageConst values.
    EXPECT_EQ(LocalizationManager::AppContentPath(),
              LanguageConst::DataPath + "/" + LanguageConst::AssetDir + "/");
}

TEST_F(LocalizationManagerTest, ImagesLieInTheFolderOfTheLastLanguageStarted) {
    Load(GameLanguage::Indonesian, true);  // the table is missing; the folder follows the language anyway
    // The result is a relative path without a file extension.
    EXPECT_EQ(manager_.LocalizedImagePath("btn_lotto_prizes"),
              "LanguageTextures/Indonesian/btn_lotto_prizes");
}

}  // namespace
