// Draws the test card: a picture that shows the shape operations side by side for a person to
// look at (written by dump when KW_DUMP_DIR is set).
#include "base/Matrix3.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using Painter::cPicture;

namespace
{

TEST(TestCard, DrawsEveryShape)
{
    cPicture card = PainterTest::MakeFilled(640, 400, 0x00000000);

    // Ellipses 1x1, 1x9, 8x8 and 101x61: plain in the top row, anti-aliased below.
    const int sizes[4][2] = {{1, 1}, {1, 9}, {8, 8}, {101, 61}};
    for (int aa = 0; aa < 2; ++aa) {
        int x = 10;
        const int y = 10 + aa * 75;
        for (const auto& size : sizes) {
            card.FillEllipse(0xFF1F3FBF, aa != 0, cRect(x, y, x + size[0], y + size[1]));
            x += size[0] + 12;
        }
        // A half-transparent circle.
        card.FillEllipse(0x80FFC000, aa != 0, cRect(x, y, x + 61, y + 101 - 40));
    }

    // Line fans every 15 degrees: Bresenham on the left, Wu on the right.
    const double pi = 3.14159265358979323846;
    for (int fan = 0; fan < 2; ++fan) {
        const int cx = 90 + fan * 200, cy = 250;
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const double angle = degrees * pi / 180.0;
            const int x2 = cx + static_cast<int>(std::lround(80 * std::cos(angle)));
            const int y2 = cy - static_cast<int>(std::lround(80 * std::sin(angle)));
            card.DrawLine(0xFF000000, fan == 1, cx, cy, x2, y2);
        }
    }

    // Both gradients, a checker, and an opaque frame around the gradients.
    card.GradientRect(true, 0xFFFF0000, 0x200000FF, cRect(400, 170, 500, 330));
    card.GradientRect(false, 0xFF00FF00, 0x00000000, cRect(510, 170, 630, 330));
    card.FillChecker(0xFF404040, 0xFFC0C0C0, cRect(400, 340, 630, 390), 10, 10);
    card.HLine(400, 165, 630, 0xFF000000);
    card.VLine(505, 170, 330, 0xFF000000);

    // The plain 8x8 ellipse keeps its row widths on the card.
    int width = 0;
    for (int x = 0; x < 640; ++x)
        width += PainterTest::PixelAt(card, x, 10) == 0xFF1F3FBFu && x >= 36 && x < 44;
    EXPECT_EQ(width, 4);

    PainterTest::dump("test-card", card);
}

// A small landscape as a photo would show it: a sky that brightens toward the horizon, a sun,
// two rows of hills and a little noise; opaque.
cPicture Landscape(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    uint32_t state = 2024;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int32_t noise = int32_t(state >> 29) - 4;
            const double far = height * 0.55 + 6.0 * std::sin(x * 0.09);
            const double near = height * 0.72 + 9.0 * std::sin(x * 0.05 + 1.3);
            int32_t r, g, b;
            if (y >= near) {
                r = 40, g = 110 - (y - int32_t(near)), b = 30;
            } else if (y >= far) {
                r = 70, g = 140, b = 80;
            } else {
                r = 90 + y * 120 / height, g = 150 + y * 80 / height, b = 235;
            }
            auto level = [noise](int32_t v) { return uint32_t(std::clamp(v + noise, 0, 255)); };
            pixels.push_back(0xFF000000u | level(r) << 16 | level(g) << 8 | level(b));
        }
    cPicture picture = PainterTest::MakePicture(width, height, pixels);
    picture.FillEllipse(0xFFFFE070u, true, cRect(width * 2 / 3, height / 8, width * 2 / 3 + 18, height / 8 + 18));
    return picture;
}

// The affine drawing card: the landscape turned by 30 degrees, sheared at opacity 200, mirrored
// both ways around a shared corner, and enlarged 1.5 times mirrored in Multiply, over a
// checker. Turned and sheared edges show the sixteen levels of the sampling; the mirrored
// copies meet the original without a gap or an overlap.
TEST(TestCard, DrawsAffinePictures)
{
    const int32_t w = 120;
    const int32_t h = 80;
    const cPicture photo = Landscape(w, h);
    cPicture card = PainterTest::MakeFilled(520, 400, 0xFF000000u);
    card.FillChecker(0xFFD0D0D0u, 0xFF909090u, card.GetRect(), 12, 12);
    Painter::cRenderContext context(&card);

    cMatrix3 turn;
    turn.SetRotation(30.0f * 3.14159265f / 180.0f);
    cMatrix3 turned;
    turned.Multiply(turn, cMatrix3(1, 0, 0, 0, 1, 0, 60, 10, 1));
    context.BlendPictureTransformed(turned, &photo, Painter::BlendMode::Normal, 255, photo.GetRect());
    context.BlendPictureTransformed(cMatrix3(1, 0.25f, 0, 0.6f, 1, 0, 180, 20, 1), &photo, Painter::BlendMode::Normal,
                                    200, photo.GetRect());
    context.BlendPictureTransformed(cMatrix3(-1.5f, 0, 0, 0, 1.5f, 0, 505, 200, 1), &photo,
                                    Painter::BlendMode::Multiply, 255, photo.GetRect());

    // Original at (20, 170); mirrored to its right, below it, and both ways at the corner.
    const int32_t x0 = 20;
    const int32_t y0 = 170;
    context.TransformPicture(cMatrix3(1, 0, 0, 0, 1, 0, float(x0), float(y0), 1), &photo, photo.GetRect());
    const cMatrix3 mirrors[] = {cMatrix3(-1, 0, 0, 0, 1, 0, float(x0 + 2 * w), float(y0), 1),
                                cMatrix3(1, 0, 0, 0, -1, 0, float(x0), float(y0 + 2 * h), 1),
                                cMatrix3(-1, 0, 0, 0, -1, 0, float(x0 + 2 * w), float(y0 + 2 * h), 1)};
    for (const cMatrix3& m : mirrors)
        context.BlendPictureTransformed(m, &photo, Painter::BlendMode::Normal, 255, photo.GetRect());

    cPicture expected = PainterTest::MakeFilled(2 * w, 2 * h, 0);
    expected.CopyRect(0, 0, photo, photo.GetRect());
    for (int flips = 1; flips < 4; ++flips) {
        cPicture flipped = photo;
        flipped.Flip((flips & 1) != 0, (flips & 2) != 0);
        expected.CopyRect((flips & 1) ? w : 0, (flips & 2) ? h : 0, flipped, flipped.GetRect());
    }
    cPicture drawn = PainterTest::MakeFilled(2 * w, 2 * h, 0);
    drawn.CopyRect(0, 0, card, cRect(x0, y0, x0 + 2 * w, y0 + 2 * h));
    EXPECT_TRUE(PainterTest::SamePixels(expected, drawn));

    PainterTest::dump("affine-card", card);
}

}  // namespace
