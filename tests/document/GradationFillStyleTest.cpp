/*
 * Checks the gradient fill style. LayOut places the gradient's two points from the type, angle,
 * scale, centre percentages and fitShorterSide. Render blends the gradient over the layer at the
 * given opacity while keeping the layer's alpha. In luminance mode the gradient's brightness
 * scales the layer alpha instead, and the colours are untouched. Out-of-range settings must still
 * keep the output 16 wide and its alpha opaque over an opaque layer.
 */
#include "document/GradationFillStyle.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;

namespace
{

TEST(GradationFillStyle, LaysOutTheGradientPoints)
{
    using Painter::GradationType;
    struct
    {
        GradationType type;
        int32_t angle, scale, centreX, centreY, fitShorter;
        int32_t width, height;
        int32_t startX, startY, endX, endY;
    } const cases[] = {
        // The second point's -99.5 truncates to -99.
        {GradationType::Linear, 0, 100, 50, 50, 0, 200, 100, 200, 50, 1, 50},
        {GradationType::Linear, 0, 100, 50, 50, 1, 200, 100, 150, 50, 51, 50},
        {GradationType::Linear, 90, 100, 50, 50, 0, 100, 200, 50, 200, 50, 1},
        {GradationType::Linear, 180, 50, 0, 0, 0, 200, 100, -49, 0, 50, 0},
        {GradationType::Radial, 0, 100, 50, 50, 0, 200, 100, 100, 50, 200, 50},
        {GradationType::Angle, 90, 100, 25, 75, 0, 100, 40, 25, 30, 25, 80},
    };
    for (const auto& c : cases) {
        Style::cStyle::cGradationFillStyle style;
        style.gradientFill.type = c.type;
        style.angle = c.angle;
        style.scale = c.scale;
        style.centreX = c.centreX;
        style.centreY = c.centreY;
        style.fitShorterSide = c.fitShorter;
        // In the first case the centre is 50% of 200 x 100, which is (100, 50). The half length is
        // half the longer side, 100, so the first point is (200, 50) and the second is 100 - 99.5,
        // truncated to (1, 50). With fitShorterSide the half length comes from the shorter side,
        // giving (150, 50) and (51, 50).
        style.LayOut(c.width, c.height);
        // Radial and angle types start at the centre and end one half length away along the angle;
        // for angle 90 on 100 x 40, that runs from (25, 30) to (25, 80).
        EXPECT_EQ(c.startX, style.gradientFill.startX) << int(c.type) << " " << c.angle;
        EXPECT_EQ(c.startY, style.gradientFill.startY) << int(c.type) << " " << c.angle;
        EXPECT_EQ(c.endX, style.gradientFill.endX) << int(c.type) << " " << c.angle;
        EXPECT_EQ(c.endY, style.gradientFill.endY) << int(c.type) << " " << c.angle;
    }
}

TEST(GradationFillStyle, BlendsTheGradientAndKeepsTheSourceAlpha)
{
    // The default stops run from white at the first point to black at the second.
    const Painter::cPicture source = MakeFilled(100, 2, 0xFF336699);
    Painter::cPicture withHoles = source;
    // Byte 3 of a pixel is its alpha, as the checks on the top byte below show.
    withHoles.GetPixel(50, 1)[3] = 0;
    withHoles.GetPixel(60, 1)[3] = 0x40;
    Style::cStyle::cGradationFillStyle style;
    style.angle = 180;  // first point on the left
    Painter::cPicture out;
    style.Render(out, withHoles);
    ASSERT_EQ(100, out.GetWidth());
    ASSERT_EQ(2, out.GetHeight());
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(out, 0, 0));
    EXPECT_LT(PixelAt(out, 99, 0) & 0xFF, 8u);  // the black stop lies just past the last entry
    EXPECT_LT(PixelAt(out, 70, 0) & 0xFF, PixelAt(out, 30, 0) & 0xFF);
    EXPECT_EQ(0u, PixelAt(out, 50, 1) >> 24);
    EXPECT_EQ(0x40u, PixelAt(out, 60, 1) >> 24);

    // Half opacity leaves the source showing through.
    style.opacity = 128;
    // At x = 0, blue 0x99 under white gives 153 + (255 - 153) * 128 / 255 ≈ 204 = 0xCC. Under the
    // near-black end it gives about 153 * 127 / 255 ≈ 76 = 0x4C.
    style.Render(out, source);
    EXPECT_NEAR(0xCC, int(PixelAt(out, 0, 0) & 0xFF), 1);
    EXPECT_NEAR(0x4C, int(PixelAt(out, 99, 0) & 0xFF), 3);
}

TEST(GradationFillStyle, LuminanceScalesTheSourceAlphaAndKeepsItsColours)
{
    const Painter::cPicture source = MakePicture(4, 1, {0xFF123456, 0x80123456, 0x01123456, 0x00123456});
    Style::cStyle::cGradationFillStyle style;
    style.luminanceMode = true;
    // With a single white stop the whole gradient has full brightness, so only the opacity and the
    // source alpha decide the result.
    style.gradientFill.stops.colorStops = {{0, 0xFFFFFF, 0}};
    struct
    {
        int32_t opacity;
        uint32_t alphas[4];
    } const cases[] = {
        {255, {0xFF, 0x80, 0x01, 0}},
        {128, {0x80, 0x40, 0, 0}},  // (s * 255 / 255) * 128 / 255
        {0, {0, 0, 0, 0}},
        {1000, {0xFF, 0x80, 0x01, 0}},  // opacity used within 0..255
    };
    for (const auto& c : cases) {
        style.opacity = c.opacity;
        Painter::cPicture out;
        style.Render(out, source);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(c.alphas[x], PixelAt(out, x, 0) >> 24) << c.opacity << " " << x;
            EXPECT_EQ(0x123456u, PixelAt(out, x, 0) & 0xFFFFFF) << c.opacity << " " << x;
        }
    }

    // A black gradient hides everything.
    style.opacity = 255;
    style.gradientFill.stops.colorStops = {{0, 0x000000, 0}};
    Painter::cPicture out;
    style.Render(out, source);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(0u, PixelAt(out, x, 0) >> 24);
}

TEST(GradationFillStyle, HostileSettingsStayInBounds)
{
    const Painter::cPicture source = MakeFilled(16, 8, 0xFF808080);
    const int32_t extremes[] = {INT32_MIN, -1, 0, INT32_MAX};
    for (int32_t v : extremes) {
        Style::cStyle::cGradationFillStyle style;
        style.scale = v;
        style.angle = v;
        style.centreX = v;
        // centreY gets half of v negated, so it differs from centreX in each case.
        style.centreY = v / -2;
        style.opacity = v;
        style.blendMode = v;
        // Each type value from 0 to 4 is tried at every extreme.
        for (int type = 0; type < 5; ++type) {
            style.gradientFill.type = static_cast<Painter::GradationType>(type);
            Painter::cPicture out;
            style.Render(out, source);
            EXPECT_EQ(16, out.GetWidth());
            // The layer is opaque and its alpha is kept, so row 3 must stay 0xFF at every extreme.
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(0xFFu, PixelAt(out, x, 3) >> 24);
        }
    }
}

}  // namespace
