/*
 * Reads each registered design table from its JSON file into a typed record and gathers the
 * failures into one message. Registrations holds the list for the whole process, while tables_
 * holds the records of one load, keyed by type. LoadAll walks the list and LoadOne handles each
 * entry, so one bad file does not stop the rest from loading.
 */
#include "game/core/ConfigManager.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/ConstantsTool.h"

namespace game {
namespace {

// Why the file could not give a JSON value, or nothing when it could.
std::optional<std::string> ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    // With an error_code the file check answers false on a file system error instead of throwing.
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

}  // namespace

std::vector<ConfigManager::Registration>& ConfigManager::Registrations() {
    // Built on the first call, so AddTable can be used at any point of start-up. The nullptr marks
    // the core table as required.
    static std::vector<Registration> tables{
        {std::type_index(typeid(GlobleParamAsset)), GlobleParamAsset::kTableFile, nullptr,
         &ReadTable<GlobleParamAsset>}};
    return tables;
}

std::filesystem::path ConfigManager::ConfigDir() { return ConstantsTool::AssetsDir() / "config"; }

void ConfigManager::OnSingletonAwake() { LoadAll(); }

std::string ConfigManager::LoadAll() { return LoadAll(ConfigDir()); }

std::string ConfigManager::LoadAll(const std::filesystem::path& configDir) {
    // Destroys the records of the previous load, so references obtained from Table before a reload
    // must not be kept.
    tables_.clear();
    std::string problems;
    for (const auto& table : Registrations()) {
        LoadOne(configDir, table, problems);
    }
    // Set even when tables failed; IsLoaded therefore also looks at loadError_.
    loaded_ = true;
    loadError_ = problems.empty() ? std::string() : ">>>>>The packaged configuration is damaged:" + problems;
    return loadError_;
}

// A table that fails reads as empty, so no half-filled record is ever seen;
// a failed required table is appended to problems.
void ConfigManager::LoadOne(const std::filesystem::path& configDir, const Registration& table,
                            std::string& problems) {
    std::string reason;
    tables_[table.type] = table.read(nlohmann::json::object(), reason);

    const auto file = configDir / table.file;
    std::error_code error;
    // Only a table with a missing-log line may be absent. A required one goes on to ReadJsonFile,
    // which reports the missing file as a problem.
    if (table.missingLog && !std::filesystem::exists(file, error)) {
        Debuger::Log(table.missingLog);
        return;
    }
    nlohmann::json json;
    if (auto readError = ReadJsonFile(file, json)) {
        reason = *readError;
    } else if (auto loaded = table.read(json, reason)) {
        tables_[table.type] = std::move(loaded);
        return;
    } else {
        reason = "does not match its record: " + reason;
    }
    Debuger::LogError(">>>>>" + file.string() + " 读取失败: " + reason);
    problems += "\n  " + file.string() + ": " + reason;
}

}  // namespace game
