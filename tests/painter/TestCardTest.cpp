// Draws the test card: a picture that shows the shape operations side by side for a person to
// look at (written by dump when KW_DUMP_DIR is set).
#include "painter/Picture.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
