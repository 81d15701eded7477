// Why gradients over a shape's box are written in percentages, and how the art check finds one that is not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GradientCheck.h"
#include "engine/render/SdlRenderer.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace artcheck {
namespace {

// ---- the rasteriser's reading, which the rule is there for ----

// A 100x100 square with a top-to-bottom gradient from red to blue whose coordinates are written as given.
std::string SquareWithGradient(const std::string& y2) {
    // Only y2 varies; the other three coordinates are zero percentages, which read as 0 either
    // way, so a difference in the picture comes from y2 alone.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs>"
           "<linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"" +
           y2 +
           "\"><stop offset=\"0\" stop-color=\"#FF0000\"/><stop offset=\"1\" stop-color=\"#0000FF\"/>"
           "</linearGradient></defs><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" "
           "fill=\"url(#g)\"/></svg>";
}

// Draws one sprite over the whole 100x100 output and gives its pixels.
class GradientRaster : public ::testing::Test {
protected:
    // Writes the SVG into the temporary art root, where the folder is the atlas and the file's
    // stem the sprite name, and draws it with a renderer made for this call.
    engine::PixelImage Draw(const std::string& svg) {
        art.Write("test/square.svg", svg);
        std::string error;
        engine::SdlRenderer::Options options;
        options.artRoot = art.Path().string();
        auto renderer = engine::SdlRenderer::CreateOffscreen(100, 100, options, error);
        // ASSERT works only in functions returning void, so a failed start is recorded here and an
        // empty image returned. The tests check the width before they read a pixel.
        EXPECT_TRUE(renderer) << error;
        if (!renderer) {
            return {};
        }
        engine::SpriteDraw draw;
        draw.atlas = "test";
        draw.name = "square";
        renderer->BeginFrame({0, 0, 0, 1});
        // The rect is given in canvas units, which need not be the output's pixels, so it is taken
        // from the canvas itself.
        draw.rect = {0, 0, renderer->CurrentCanvas().width, renderer->CurrentCanvas().height};
        renderer->DrawSprite(draw);
        renderer->EndFrame();
        return renderer->ReadPixels().value_or(engine::PixelImage{});
    }

    // GoogleTest builds a new fixture for each test, so each has a folder of its own.
    testsupport::TempDir art;
};

// Samples a row near each end, in the middle column; channel 0 is red and 2 is blue. At row 2 the
// gradient has gone about 2.5 %, which leaves red near 249, so 200 gives room for rounding.
TEST_F(GradientRaster, APercentageSpreadsTheGradientOverTheShape) {
    engine::PixelImage pixels = Draw(SquareWithGradient("100%"));
    ASSERT_EQ(pixels.width, 100);
    EXPECT_GT(pixels.At(50, 2)[0], 200) << "red at the top";
    EXPECT_GT(pixels.At(50, 97)[2], 200) << "blue at the bottom";
}

// Row 10 tells the two readings apart: a gradient spread over the square would still have red near
// 228 and blue near 27 there, while one that ended in the first pixel is plain blue.
TEST_F(GradientRaster, ABareFractionEndsTheGradientInTheFirstPixel) {
    engine::PixelImage pixels = Draw(SquareWithGradient("1"));
    ASSERT_EQ(pixels.width, 100);
    EXPECT_LT(pixels.At(50, 10)[0], 20)
        << "the top is already the last colour: y2=\"1\" was read as one pixel";
    EXPECT_GT(pixels.At(50, 10)[2], 200);
}

// ---- the check ----

// What the check says of one SVG text: each faulty gradient as "element id attribute=value ...".
std::vector<std::string> FaultsOf(const std::string& svg) {
    // Flattens the faults to strings, so a failing comparison prints something readable. The id is
    // added even when it is empty, which leaves two spaces after the element.
    std::vector<std::string> found;
    for (const GradientFault& fault : BoxGradientFaults(svg)) {
        std::string line = fault.element + " " + fault.id;
        for (const auto& [attribute, value] : fault.coordinates) {
            line += " " + attribute + "=" + value;
        }
        found.push_back(line);
    }
    return found;
}

// One text for the check and the lines FaultsOf must give for it, in order; an empty list means
// the text is accepted. The texts are fragments, since the check reads tags and needs no whole
// document.
struct GradientCase {
    const char* name;
    std::string svg;
    std::vector<std::string> faults;
};

class BoxGradients : public ::testing::TestWithParam<GradientCase> {};

// Compares the whole list, so an extra fault fails as surely as a missing one.
TEST_P(BoxGradients, AreRefusedUnlessEveryCoordinateIsAPercentage) {
    EXPECT_EQ(FaultsOf(GetParam().svg), GetParam().faults);
}

// Stops with bare offsets, which the check must not report: it reads the attributes of the
// gradient's own tag and not those of its children.
const std::string kStops = "<stop offset=\"0\" stop-color=\"#fff\"/><stop offset=\"1\" stop-color=\"#000\"/>";

// The cases go from plain values to the edges of the reading. In the radial one, r and fx are
// reported but fy="30%" is not, in the order of the tag. With single quotes, y2 = '1' is a fault
// while ' 100% ' passes once trimmed. In the last one the quote of y2 never closes, so that
// attribute is dropped, but x2="1" before it was already read and is still reported.
INSTANTIATE_TEST_SUITE_P(
    Art, BoxGradients,
    ::testing::Values(
        GradientCase{"linear in percentages",
                     "<linearGradient id=\"a\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">",
                     {}},
        GradientCase{
            "linear in bare fractions",
            "<linearGradient id=\"a\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0.5\">" + kStops + "</linearGradient>",
            {"linearGradient a x1=0 y1=0 x2=1 y2=0.5"}},
        GradientCase{"radial with a bare focus",
                     "<radialGradient id=\"r\" cx=\"50%\" cy=\"50%\" r=\"0.7\" fx=\"0.3\" fy=\"30%\"/>",
                     {"radialGradient r r=0.7 fx=0.3"}},
        GradientCase{"a length in pixels is no percentage either",
                     "<linearGradient id=\"p\" x2=\"40px\">",
                     {"linearGradient p x2=40px"}},
        GradientCase{"user space keeps its numbers",
                     "<linearGradient id=\"u\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"10\" x2=\"0\" "
                     "y2=\"90\">",
                     {}},
        GradientCase{"the box named outright is the box",
                     "<radialGradient id=\"b\" gradientUnits=\"objectBoundingBox\" cx=\"0.5\">",
                     {"radialGradient b cx=0.5"}},
        GradientCase{
            "defaults need no coordinates", "<linearGradient id=\"d\">" + kStops + "</linearGradient>", {}},
        GradientCase{"single quotes and spaces around the equals sign",
                     "<linearGradient id='q' y2 = '1' x2 = ' 100% '>",
                     {"linearGradient q y2=1"}},
        GradientCase{"only the bad gradient of several",
                     "<defs><linearGradient id=\"ok\" y2=\"100%\"/><linearGradient id=\"bad\" y2=\"1\"/>"
                     "<radialGradient id=\"ok2\" r=\"50%\"/></defs>",
                     {"linearGradient bad y2=1"}},
        GradientCase{"a gradient without an id", "<linearGradient y2=\"1\">", {"linearGradient  y2=1"}},
        GradientCase{"stops and shapes keep their bare numbers",
                     "<rect x=\"0\" y=\"1\" width=\"2\" height=\"3\" r=\"4\"/><stop offset=\"0.5\"/>"
                     "<circle cx=\"5\" cy=\"5\" r=\"5\"/>",
                     {}},
        GradientCase{
            "an element whose name only begins alike is not a gradient", "<linearGradientX y2=\"1\"/>", {}},
        GradientCase{"a comment draws nothing", "<!-- <linearGradient id=\"old\" y2=\"1\"> -->", {}},
        GradientCase{"a tag cut short ends the reading",
                     "<linearGradient id=\"cut\" x2=\"1\" y2=\"0",
                     {"linearGradient cut x2=1"}}),
    testsupport::NameField{});

// Looks for the parts a person needs and not for the whole line, so the wording around them may
// change.
TEST(BoxGradientFault, IsDescribedWithTheFileTheGradientAndWhatToWrite) {
    std::string line =
        Describe("assets/art/main/bg.svg", {"linearGradient", "sky", {{"x2", "0"}, {"y2", "1"}}});
    EXPECT_NE(line.find("assets/art/main/bg.svg"), std::string::npos) << line;
    EXPECT_NE(line.find("gradient \"sky\""), std::string::npos) << line;
    EXPECT_NE(line.find("x2=\"0\" y2=\"1\""), std::string::npos) << line;
    EXPECT_NE(line.find("percentages"), std::string::npos) << line;
    // An empty id takes the other branch of the message, which names the element instead.
    EXPECT_NE(
        Describe("a.svg", {"radialGradient", "", {{"r", "0.5"}}}).find("a radialGradient without an id"),
        std::string::npos);
}

}  // namespace
}  // namespace artcheck
