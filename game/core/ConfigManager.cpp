#include "game/core/ConfigManager.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/RecordFields.h"

namespace game {
namespace {

// Why the file could not give a JSON value, or nothing when it could.
std::optional<std::string> ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::string("file is missing");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::string("file cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    out = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        return std::string("not valid JSON");
    }
    return std::nullopt;
}

// Loads one required table; a failure is appended to problems.
template <class T>
void LoadRequired(const std::filesystem::path& file, T& out, std::string& problems) {
    nlohmann::json json;
    std::string reason;
    if (auto readError = ReadJsonFile(file, json)) {
        reason = *readError;
    } else if (!record::Read(json, out, reason)) {
        reason = "does not match its record: " + reason;
    }
    if (reason.empty()) {
        return;
    }
    Debuger::LogError(">>>>>" + file.string() + " 读取失败: " + reason);
    problems += "\n  " + file.string() + ": " + reason;
}

// The slot result table may be absent; a present but damaged one is a fault.
void LoadSlotsResult(const std::filesystem::path& file, SlotsResultCfg& out, std::string& problems) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Debuger::Log(">>>>>SlotsResult 资源读取失败！");
        out = {};
        return;
    }
    LoadRequired(file, out, problems);
}

}  // namespace

std::filesystem::path ConfigManager::ConfigDir() { return ConstantsTool::AssetsDir() / "config"; }

void ConfigManager::OnSingletonAwake() { LoadAll(); }

std::string ConfigManager::LoadAll() { return LoadAll(ConfigDir()); }

std::string ConfigManager::LoadAll(const std::filesystem::path& configDir) {
    globleAsset = {};
    slotsAsset = {};
    slotsResultCfg = {};
    interstitial = {};
    fiveReel = {};
    oneReel = {};

    std::string problems;
    LoadRequired(configDir / "GlobleParam.json", globleAsset, problems);
    LoadRequired(configDir / "Slots.json", slotsAsset, problems);
    LoadSlotsResult(configDir / jsonCfgPath / "SlotsResultCfg.json", slotsResultCfg, problems);
    LoadRequired(configDir / "InterstitialAd.json", interstitial, problems);
    LoadRequired(configDir / "FiveReelSlots.json", fiveReel, problems);
    LoadRequired(configDir / "OneReelSlots.json", oneReel, problems);

    loaded_ = true;
    loadError_ = problems.empty() ? std::string() : ">>>>>The packaged configuration is damaged:" + problems;
    return loadError_;
}

}  // namespace game
