#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "support/PictureOutput.h"

namespace engine::testing {

// A headless renderer of the given output size on the packaged art (or another root).
inline std::unique_ptr<SdlRenderer> MakeRenderer(int width, int height, const std::string& artRoot = {}) {
    std::string error;
    SdlRenderer::Options options;
    options.artRoot = artRoot;
    auto renderer = SdlRenderer::CreateOffscreen(width, height, options, error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

// Where the renderer tests leave pictures for a person to look at: <build>/render_output/.
inline std::string OutputPath(const std::string& name) {
    return testsupport::PictureOutputPath("render_output", name).string();
}

}  // namespace engine::testing
