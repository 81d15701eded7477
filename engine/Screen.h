#pragma once

#include <optional>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class SleepTimeout { SystemSetting, NeverSleep };

// What the game asks of the screen. The window layer reads these facts; the
// game writes them once at start-up.
struct ScreenSettings {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    bool multiTouchEnabled = true;
};

// The screen as the game sees it. The window layer keeps width and height (in
// pixels) and the main camera's orthographic size up to date; the reference
// canvas size stands until it does.
struct Screen {
    int width = 1080;
    int height = 1920;
    // Half the visible height in world units; empty while there is no main camera.
    std::optional<float> mainCameraOrthographicSize;
    ScreenSettings settings;

    static Screen& Shared() {
        static Screen screen;
        return screen;
    }
};

}  // namespace engine
