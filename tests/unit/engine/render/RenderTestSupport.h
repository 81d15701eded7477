#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine::testing {

// Log lines captured while a test runs.
class CapturedLog {
public:
    CapturedLog() {
        wasEnabled_ = Log::Enabled();
        Log::SetEnabled(true);
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~CapturedLog() {
        Log::SetSink({});
        Log::SetEnabled(wasEnabled_);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    int Count(std::string_view needle) const {
        int count = 0;
        for (const auto& line : lines_) {
            count += line.find(needle) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    bool wasEnabled_ = false;
};

// A temporary art root with files written by the test.
class TempArt {
public:
    TempArt() {
        root_ = std::filesystem::temp_directory_path() /
                ("reelhouse_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~TempArt() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempArt(const TempArt&) = delete;
    TempArt& operator=(const TempArt&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Root() const { return root_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

// A headless renderer of the given output size on the packaged art (or another root).
inline std::unique_ptr<SdlRenderer> MakeRenderer(int width, int height, const std::string& artRoot = {}) {
    std::string error;
    SdlRenderer::Options options;
    options.artRoot = artRoot;
    auto renderer = SdlRenderer::CreateOffscreen(width, height, options, error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

// Where tests leave pictures for a person to look at.
inline std::string OutputPath(const std::string& name) {
    auto dir = std::filesystem::path(REELHOUSE_TEST_BINARY_DIR) / "render_output";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace engine::testing
