#pragma once

// Fixtures shared by the localization tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/NumberLocale.h"

namespace i18ntest {

// Keeps the log's lines while alive, with the log switched on.
class LogCapture {
public:
    LogCapture() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
        engine::Log::SetEnabled(true);
    }
    ~LogCapture() {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    int Count(std::string_view text) const {
        int count = 0;
        for (const std::string& line : lines_) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    bool Contains(std::string_view text) const { return Count(text) > 0; }

private:
    bool wasEnabled_;
    std::vector<std::string> lines_;
};

// A fresh folder under the temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelhouse-i18n-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, std::string_view bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

// The process-wide language state back at its start values, with the
// preferences in memory; restored when the test ends.
class LanguageStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        savedDataPath_ = game::LanguageConst::DataPath;
        savedAssetDir_ = game::LanguageConst::AssetDir;
        ResetLanguage();
    }
    void TearDown() override {
        game::LanguageConst::DataPath = savedDataPath_;
        game::LanguageConst::AssetDir = savedAssetDir_;
        ResetLanguage();
        engine::Prefs::Shared().DeleteAll();
    }
    static void ResetLanguage() {
        game::LanguageConst::sysLanguage = game::GameLanguage::English;
        game::LanguageConst::sysCulture = game::NumberLocale::EnUS();
    }

private:
    std::string savedDataPath_;
    std::string savedAssetDir_;
};

// Sets the language and its number locale as a finished table load does.
inline void UseLanguage(game::GameLanguage language) {
    game::LanguageConst::sysLanguage = language;
    game::LanguageConst::sysCulture = game::NumberLocale::ForLanguage(language);
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace i18ntest
