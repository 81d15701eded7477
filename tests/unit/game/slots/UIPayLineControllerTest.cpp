// The five-reel machine's pay line: placed and tilted by its row offset, blinking while its win shows.
#include "game/slots/UIPayLineController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "support/CaseNames.h"
#include "support/SimulatedEngine.h"

namespace {

// The members depend on their order: the engine comes first because the references below point
// into its scene, and it is destroyed last.
class PayLineTest : public ::testing::Test {
protected:
    engine::Engine engine{testsupport::SimulatedOptions()};
    engine::GameObject& object = engine.SceneRoot().CreateChild("img_line");
    engine::ui::Image& image = object.AddComponent<engine::ui::Image>();
    game::UIPayLineController& line = object.AddComponent<game::UIPayLineController>();
};

struct OffsetCase {
    std::string name;
    int offset;
    // The expected height is 60 per step, so an offset of -2 gives -120.
    float y;
    float degrees;
};

void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.name; }

class LineRotation : public PayLineTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(LineRotation, PlacesTheLineStepsUpAndTiltsItByItsOffset) {
    const auto& c = GetParam();
    line.SetLineRotation(c.offset);
    EXPECT_EQ(object.Local().anchoredPosition.y, c.y);
    EXPECT_EQ(object.Local().localRotationZ, c.degrees);
}

// The height grows with the offset without a limit, as 3 gives 180 and -5 gives -300. The tilt is
// known only for one step (45 degrees) and two steps (60 degrees), with the sign of the offset;
// anything further stays at 0.
INSTANTIATE_TEST_SUITE_P(Offsets, LineRotation,
                         ::testing::Values(OffsetCase{"two down", -2, -120, -60}, OffsetCase{"one down", -1, -60, -45},
                                           OffsetCase{"middle", 0, 0, 0}, OffsetCase{"one up", 1, 60, 45},
                                           OffsetCase{"two up", 2, 120, 60},
                                           OffsetCase{"three up stays flat", 3, 180, 0},
                                           OffsetCase{"far down stays flat", -5, -300, 0}),
                         testsupport::NameField{});

TEST_F(PayLineTest, BlinksUntilStoppedAndIsLeftOpaque) {
    line.blinkSeconds = 0.3f;
    line.PlayAnim();
    // At 60 frames a second 18 frames make one fade of 0.3 s, so 36 frames are a full blink.
    engine.RunFrames(18);  // 0.3 s: faded out
    EXPECT_LT(image.Alpha(), 0.1f);
    EXPECT_TRUE(line.IsBlinking());
    engine.RunFrames(18);  // back in
    EXPECT_GT(image.Alpha(), 0.9f);
    engine.RunFrames(100);
    EXPECT_TRUE(line.IsBlinking());
    engine.RunFrames(9);
    line.StopAnim();
    EXPECT_FALSE(line.IsBlinking());
    // The alpha is exactly 1 right after StopAnim, before another frame runs.
    EXPECT_EQ(image.Alpha(), 1.0f);
    // Thirty frames are longer than one fade, so a blink still running would show in the alpha.
    engine.RunFrames(30);
    EXPECT_EQ(image.Alpha(), 1.0f);
}

}  // namespace
