#pragma once

#include <filesystem>
#include <string>

#include "game/core/ConfigAssets.h"
#include "game/core/Singleton.h"
#include "game/core/SlotsAsset.h"
#include "game/core/SlotsResultCfg.h"

namespace game {

// The design tables packaged with the app, loaded once when the manager is
// created from <assets>/config/: GlobleParam.json, Slots.json,
// Json/SlotsResultCfg.json, InterstitialAd.json, FiveReelSlots.json and
// OneReelSlots.json. Only the slot result table may be missing (it then reads
// as empty); any other missing or malformed file is a packaging fault that
// LoadError() names, and start-up stops on it.
class ConfigManager : public Singleton<ConfigManager> {
public:
    static constexpr const char* jsonCfgPath = "Json/";

    const GlobleParamAsset& GlobleParam() const { return globleAsset; }
    const SlotsAsset& SlotsCfg() const { return slotsAsset; }
    const SlotsResultCfg& Slots_Result() const { return slotsResultCfg; }
    const InterstitialAdAsset& InterstitialCfg() const { return interstitial; }
    const FiveReelSlotsAsset& FiveReelCfg() const { return fiveReel; }
    const OneReelSlotsAsset& OneReelCfg() const { return oneReel; }

    // The folder the tables come from: <ConstantsTool::AssetsDir()>/config.
    static std::filesystem::path ConfigDir();

    // Loads the six tables from ConfigDir() (or the folder given). Returns an
    // empty text on success, else a message naming each file that failed and
    // why, for the app to print before it exits.
    std::string LoadAll();
    std::string LoadAll(const std::filesystem::path& configDir);
    // The result of the load made at creation.
    const std::string& LoadError() const { return loadError_; }
    bool IsLoaded() const { return loaded_ && loadError_.empty(); }

protected:
    void OnSingletonAwake() override;

private:
    GlobleParamAsset globleAsset;
    SlotsAsset slotsAsset;
    SlotsResultCfg slotsResultCfg;
    InterstitialAdAsset interstitial;
    FiveReelSlotsAsset fiveReel;
    OneReelSlotsAsset oneReel;
    std::string loadError_;
    bool loaded_ = false;
};

}  // namespace game
