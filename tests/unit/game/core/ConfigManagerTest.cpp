/*
 * Checks how ConfigManager turns the JSON design tables into typed records, and how it reports
 * tables that are absent, damaged or never registered. Features register their tables in SetUp;
 * LoadAll then reads a config folder and returns an empty string or an error text naming the file,
 * and Table<T>() hands out the record. Tests that need a broken table work on a ConfigCopy, so the
 * packaged files stay untouched. The last test goes through the engine instead and lets the
 * component load by itself.
 */
#include "game/core/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/Features.h"
#include "game/ads/InterstitialAdAsset.h"
#include "game/core/ConstantsTool.h"
#include "game/slots/ReelMotion.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsResultCfg.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::ConfigManager;

// REELHOUSE_ASSETS_DIR is a macro that the build has to supply; the tables sit in its "config"
// subfolder.
fs::path PackagedConfig() { return fs::path(REELHOUSE_ASSETS_DIR) / "config"; }

// A copy of the packaged tables in a folder of the test's own, for breaking one of them.
class ConfigCopy {
public:
    // dir_ already exists when this body runs, since members are built before it. The recursive
    // copy is needed because some tables lie in a subfolder such as Json.
    ConfigCopy() {
        fs::create_directories(Config());
        fs::copy(PackagedConfig(), Config(), fs::copy_options::recursive);
    }
    fs::path Config() const { return dir_.Path() / "config"; }
    fs::path Root() const { return dir_.Path(); }
    // The name is relative to the config folder and may contain a subfolder, as in
    // "Json/SlotsResultCfg.json". An existing table is replaced by the new text.
    void Write(const std::string& name, const std::string& text) const {
        dir_.Write(fs::path("config") / name, text);
    }
    void Remove(const std::string& name) const { fs::remove(Config() / name); }

private:
    testsupport::TempDir dir_;
};

class ConfigManagerTest : public ::testing::Test {
protected:
    // Registration has to come before LoadAll, which only knows the tables that features have
    // announced.
    void SetUp() override { game::Features().AddDesignTables(); }
    // The settings are shared by the whole process, so an assets folder chosen by one test would
    // otherwise stay in force for the next.
    void TearDown() override { game::ConstantsTool::UseSettings({}); }
    bool Logged(const std::string& text) const { return log_.Contains(text); }

    testsupport::LogCapture log_;
    ConfigManager manager_;
};

TEST_F(ConfigManagerTest, PackagedTablesLoadWithUsableValues) {
    EXPECT_EQ(manager_.LoadAll(PackagedConfig()), "");
    EXPECT_GT(manager_.GlobleParam().MaxDiceAmount, 0);
    EXPECT_GT(manager_.GlobleParam().Dice_Move_Speed, 0);
    const auto& slots = manager_.Table<game::SlotsAsset>();
    EXPECT_LT(slots.ScrollTime_lowerlimit, slots.ScrollTime_upperlimit);
    // The big-win limit counts chips, the epic one money: each is a positive amount of its own currency.
    EXPECT_GT(slots.BigWin_limit, 0);
    EXPECT_GT(slots.EpicWin_limit, 0);
    // The spin starts at the higher frame rate and slows to the lower one, so equal or swapped
    // values would leave nothing to slow down.
    EXPECT_GT(slots.Spin_Move_FrameRate, slots.Spin_Min_FrameRate);
    EXPECT_GT(manager_.Table<game::FiveReelSlotsAsset>().Show_payline_blink_time, 0);
    EXPECT_GT(manager_.Table<game::OneReelSlotsAsset>().Moving_speed, 0);
    EXPECT_FALSE(manager_.Table<game::InterstitialAdAsset>().begin_firstDay.empty());
    EXPECT_GT(manager_.Table<game::InterstitialAdAsset>().online_minutes, 0);
    EXPECT_FALSE(manager_.Table<game::SlotsResultCfg>().SlotsResult.empty());
    for (const auto& row : manager_.Table<game::SlotsResultCfg>().SlotsResult) {
        EXPECT_GT(row.id, 0);
    }
}

TEST_F(ConfigManagerTest, SpinOffsetIsTheFrameTimeStepTowardsTheStop) {
    game::SlotsAsset slots;
    slots.Spin_Move_FrameRate = 60;
    slots.Spin_Min_FrameRate = 20;
    slots.Spin_MoveToStop_Frame = 30;
    // The step is the change in frame time spread over the stopping frames: (0.01667 - 0.05) / 30
    // is about -0.00111 seconds per frame.
    EXPECT_DOUBLE_EQ(slots.SpinSDOffset(), (1.0 / 60 - 1.0 / 20) / 30);
    // Zero stopping frames would mean dividing by zero; the offset is then 0.
    slots.Spin_MoveToStop_Frame = 0;
    EXPECT_EQ(slots.SpinSDOffset(), 0);
}

TEST_F(ConfigManagerTest, MissingSlotResultTableIsLoggedAndReadsEmpty) {
    ConfigCopy copy;
    copy.Remove("Json/SlotsResultCfg.json");
    // This table is optional: without its file the load still succeeds, and the only trace is the
    // log line checked below.
    EXPECT_EQ(manager_.LoadAll(copy.Config()), "");
    EXPECT_TRUE(manager_.Table<game::SlotsResultCfg>().SlotsResult.empty());
    EXPECT_TRUE(Logged(">>>>>SlotsResult 资源读取失败！"));
}

TEST_F(ConfigManagerTest, EachRequiredTableIsAPackagingFaultWhenMissingOrMalformed) {
    const char* required[] = {"GlobleParam.json", "Slots.json", "InterstitialAd.json", "FiveReelSlots.json",
                              "OneReelSlots.json"};
    // Every round uses a new copy for each kind of damage, so exactly one table is broken at a
    // time and the error can only come from that one.
    for (const char* name : required) {
        {
            ConfigCopy copy;
            copy.Remove(name);
            std::string error = manager_.LoadAll(copy.Config());
            EXPECT_NE(error.find(name), std::string::npos) << error;
            EXPECT_NE(error.find("missing"), std::string::npos) << error;
            // A missing required table leaves the manager not loaded, besides the returned text.
            EXPECT_FALSE(manager_.IsLoaded());
        }
        {
            ConfigCopy copy;
            // The text stops after a comma with the object still open, so parsing itself fails
            // before any field is looked at.
            copy.Write(name, "{\"Before_speed\": 3,");
            std::string error = manager_.LoadAll(copy.Config());
            EXPECT_NE(error.find(name), std::string::npos) << error;
            EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
        }
    }
}

TEST_F(ConfigManagerTest, DamagedSlotResultTableIsAFault) {
    ConfigCopy copy;
    // The file parses, but id is a text where a number is expected. Absence is tolerated for this
    // table, wrong content is not, and the error gives the path down to the list element.
    copy.Write("Json/SlotsResultCfg.json", R"({"SlotsResult": [{"id": "one"}]})");
    std::string error = manager_.LoadAll(copy.Config());
    EXPECT_NE(error.find("SlotsResultCfg.json"), std::string::npos) << error;
    EXPECT_NE(error.find("SlotsResult[0].id"), std::string::npos) << error;
}

TEST_F(ConfigManagerTest, MappingKeepsDefaultsForMissingKeysIgnoresUnknownAndRejectsWrongKinds) {
    ConfigCopy copy;
    // Three rules in one file: 44 is taken over, the unknown Designer_note is skipped, and a null
    // After_offset counts as a missing key, just like the absent Before_speed.
    copy.Write("OneReelSlots.json", R"({"Moving_speed": 44, "Designer_note": "faster", "After_offset": null})");
    EXPECT_EQ(manager_.LoadAll(copy.Config()), "");
    EXPECT_EQ(manager_.Table<game::OneReelSlotsAsset>().Moving_speed, 44);
    EXPECT_EQ(manager_.Table<game::OneReelSlotsAsset>().Before_speed, 0);
    EXPECT_EQ(manager_.Table<game::OneReelSlotsAsset>().After_offset, 0);

    // Each pair holds a file text and a word the error must contain. A text, a fraction and a
    // number too large for a 32-bit int are all refused for an int field, and a list is refused
    // where the table needs an object.
    const std::pair<const char*, const char*> wrongKinds[] = {
        {R"({"Moving_speed": "fast"})", "Moving_speed"},
        {R"({"Moving_speed": 4.5})", "Moving_speed"},
        {R"({"Moving_speed": 99999999999})", "Moving_speed"},
        {R"([1, 2])", "object"},
    };
    for (const auto& [text, field] : wrongKinds) {
        copy.Write("OneReelSlots.json", text);
        std::string error = manager_.LoadAll(copy.Config());
        EXPECT_NE(error.find("OneReelSlots.json"), std::string::npos) << text;
        EXPECT_NE(error.find(field), std::string::npos) << error;
        // The load at the top of this test left 44 here, so reading 0 also shows that a failed
        // load does not keep the previous record.
        EXPECT_EQ(manager_.Table<game::OneReelSlotsAsset>().Moving_speed, 0);  // no half-filled record
    }
}

TEST_F(ConfigManagerTest, ListsOfBandsMapElementByElement) {
    ConfigCopy copy;
    // Only two keys are given; end_firstDay is absent and therefore reads as an empty list.
    copy.Write("InterstitialAd.json",
               R"({"begin_Other": [{"id": 1, "min": 2, "max": 0, "offset": 3}], "online_minutes": 9})");
    ASSERT_EQ(manager_.LoadAll(copy.Config()), "");
    ASSERT_EQ(manager_.Table<game::InterstitialAdAsset>().begin_Other.size(), 1u);
    EXPECT_EQ(manager_.Table<game::InterstitialAdAsset>().begin_Other[0].offset, 3);
    EXPECT_TRUE(manager_.Table<game::InterstitialAdAsset>().end_firstDay.empty());
    // The first element is fine and the second has a text for min, so the error must point at
    // index 1, not just at the list.
    copy.Write("InterstitialAd.json", R"({"begin_Other": [{"id": 1}, {"min": "2"}]})");
    EXPECT_NE(manager_.LoadAll(copy.Config()).find("begin_Other[1].min"), std::string::npos);
}

TEST_F(ConfigManagerTest, TheAssetsFolderIsASetting) {
    ConfigCopy copy;
    copy.Remove("Slots.json");
    engine::Settings settings;
    // The setting names the folder above "config"; ConfigDir() adds that last part itself.
    settings.Set("assets.dir", copy.Root().string());
    game::ConstantsTool::UseSettings(settings);
    EXPECT_EQ(ConfigManager::ConfigDir(), copy.Config());
    // Without an argument LoadAll uses ConfigDir(), so it meets the copy that lacks Slots.json.
    EXPECT_NE(manager_.LoadAll().find("Slots.json"), std::string::npos);
    game::ConstantsTool::UseSettings({});
    EXPECT_EQ(ConfigManager::ConfigDir(), PackagedConfig());
}

// A table nobody registered is a programming fault: it reads as empty and says so.
struct Unregistered {
    // The default of 5 is not zero, so the test can tell a default-built record from zeroed
    // memory.
    static constexpr const char* kTableFile = "Unregistered.json";
    int value = 5;
    REELHOUSE_RECORD(Unregistered, value)
};

TEST_F(ConfigManagerTest, UnregisteredTableReadsEmptyWithAnErrorLine) {
    EXPECT_EQ(manager_.LoadAll(PackagedConfig()), "");
    EXPECT_EQ(manager_.Table<Unregistered>().value, 5);
    EXPECT_TRUE(Logged("design table not loaded: Unregistered.json"));
}

// Every table the package ships is read by some feature: a table file without
// a registration would silently never load.
TEST_F(ConfigManagerTest, EveryPackagedTableIsRegisteredByAFeature) {
    // One table at a time is damaged, loaded and restored. Without the restore at the end of each
    // round, later loads could fail on an earlier file and never reach the one being checked.
    ConfigCopy copy;
    for (const auto& entry : fs::recursive_directory_iterator(copy.Config())) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // The path relative to the config folder, subfolder included, is what the error text has
        // to contain.
        auto relative = fs::relative(entry.path(), copy.Config()).string();
        copy.Write(relative, "not json");
        EXPECT_NE(manager_.LoadAll(copy.Root() / "config").find(relative), std::string::npos)
            << relative << " is damaged but nothing noticed: no feature registers it";
        fs::copy_file(PackagedConfig() / relative, entry.path(), fs::copy_options::overwrite_existing);
    }
}

TEST_F(ConfigManagerTest, TheManagerLoadsWhenItAwakes) {
    engine::Engine engine(testsupport::SimulatedOptions());
    auto& object = engine.SceneRoot().CreateChild("ConfigManager");
    object.AddComponent<ConfigManager>();
    // One frame is enough for the component to awake. The path passes through Instance() here, not
    // through the fixture's own manager_, which is loaded by hand.
    engine.RunFrames(1);
    ASSERT_NE(ConfigManager::Instance(), nullptr);
    EXPECT_TRUE(ConfigManager::Instance()->IsLoaded()) << ConfigManager::Instance()->LoadError();
    EXPECT_FALSE(ConfigManager::Instance()->Table<game::SlotsResultCfg>().SlotsResult.empty());
}

}  // namespace
