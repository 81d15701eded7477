#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Record.h"
#include "game/core/ConfigAssets.h"
#include "game/core/Debuger.h"
#include "game/core/Singleton.h"

namespace game {

// A design table packaged with the app: a record whose static kTableFile names
// its file below the config folder. A table the package may lack also gives
// kMissingTableLog, the line logged when it is absent; it then reads as empty.
template <class T>
concept DesignTable = base::record::Record<T> && requires {
    { T::kTableFile } -> std::convertible_to<const char*>;
};

// The design tables packaged with the app, loaded once when the manager is
// created from <assets>/config/. The app core's own table is GlobleParam.json;
// each feature registers its tables (AddTable) before the manager is created,
// and reads them with Table<T>(). A required table that is missing or
// malformed is a packaging fault that LoadError() names, and start-up stops on
// it.
class ConfigManager : public Singleton<ConfigManager> {
public:
    static constexpr const char* jsonCfgPath = "Json/";

    // Adds T to the tables every manager loads; adding it again does nothing.
    template <DesignTable T>
    static void AddTable() {
        auto& tables = Registrations();
        std::type_index type(typeid(T));
        for (const auto& known : tables) {
            if (known.type == type) {
                return;
            }
        }
        tables.push_back({type, T::kTableFile, MissingTableLog<T>(), &ReadTable<T>});
    }

    const GlobleParamAsset& GlobleParam() const { return Table<GlobleParamAsset>(); }

    // The loaded table; an empty one (and an error line) when T was never added.
    template <DesignTable T>
    const T& Table() const {
        auto found = tables_.find(std::type_index(typeid(T)));
        if (found == tables_.end()) {
            static const T empty{};
            Debuger::LogError(std::string(">>>>>design table not loaded: ") + T::kTableFile);
            return empty;
        }
        return *static_cast<const T*>(found->second.get());
    }

    // The folder the tables come from: <ConstantsTool::AssetsDir()>/config.
    static std::filesystem::path ConfigDir();

    // Loads every added table from ConfigDir() (or the folder given). Returns an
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
    // Maps a JSON value onto a new table; no table (and the reason) when it does not map.
    using Reader = std::shared_ptr<const void> (*)(const nlohmann::json& json, std::string& error);
    struct Registration {
        std::type_index type;
        std::string file;
        const char* missingLog;  // nullptr: the table is required
        Reader read;
    };

    template <class T>
    static constexpr const char* MissingTableLog() {
        if constexpr (requires { T::kMissingTableLog; }) {
            return T::kMissingTableLog;
        } else {
            return nullptr;
        }
    }

    template <class T>
    static std::shared_ptr<const void> ReadTable(const nlohmann::json& json, std::string& error);

    static std::vector<Registration>& Registrations();
    void LoadOne(const std::filesystem::path& configDir, const Registration& table, std::string& problems);

    std::map<std::type_index, std::shared_ptr<const void>> tables_;
    std::string loadError_;
    bool loaded_ = false;
};

}  // namespace game

#include "base/RecordJson.h"

template <class T>
std::shared_ptr<const void> game::ConfigManager::ReadTable(const nlohmann::json& json, std::string& error) {
    base::record::MappingError mapping;
    auto table = base::record::Read<T>(json, &mapping);
    if (!table) {
        error = mapping.Text();
        return nullptr;
    }
    return std::make_shared<const T>(std::move(*table));
}
