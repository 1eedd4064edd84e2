/*
 * Tests picture layers by drawing and editing them: taking over a raster, blending with opacity,
 * style caches, layer masks, hit testing, resizing, cropping, turning backgrounds, cloning and
 * cancelled drawing. DrawOnto renders a layer with an identity parent matrix onto a target filled
 * with a known colour, so each test checks output pixels. cQVBackground is built through a
 * cQVImage pointer, so it is a kind of cQVImage. Its drawing copies pixels instead of blending
 * them, and it ignores opacity, blend mode and style.
 */
#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "document/DropShadow.h"
#include "document/QVBackground.h"
#include "document/QVImage.h"
#include "document/QVLayerMask.h"

#include "DocumentTestKinds.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"
#include "picturefile/ExifInfo.h"

#include <gtest/gtest.h>

#include <memory>

using DocumentTest::cCollapseItem;
using DocumentTest::cGrowItem;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;
using PainterTest::SamePixels;
using Quorvane::cQVBackground;
using Quorvane::cQVImage;
using Quorvane::cQVLayerMask;

namespace
{

// Draws the layer onto a transparent target of the given size.
Painter::cPicture DrawOnto(Quorvane::cQVObject& layer, int32_t width, int32_t height, uint32_t back = 0)
{
    // MakeFilled fills the target with back. With the default 0 the target is fully transparent,
    // and every pixel the layer leaves alone keeps that value.
    Painter::cPicture target = MakeFilled(width, height, back);
    Painter::cRenderContext context(&target);
    // The identity matrix means the layer's own transform alone places it on the target.
    layer.Draw(context, cMatrix3());
    return target;
}

TEST(QVPicture, TakePictureMovesPixelsAndExifAndLeavesTheSourceEmpty)
{
    cQVImage layer;
    // The second round gives the layer a new raster while it already holds one, so TakePicture
    // must replace the old raster.
    for (int round = 0; round < 2; ++round) {
        Painter::cPicture source;
        ASSERT_TRUE(source.Create32(640, 480));
        auto* exif = new PictureFile::cExifInfo();
        source.SetMetadata(exif);
        // The pixel pointer is recorded before the move so the test can check that ownership
        // passes over without a copy.
        const uint8_t* pixels = source.GetPixels();

        EXPECT_TRUE(layer.TakePicture(source));  // the second round frees the first raster
        EXPECT_TRUE(source.IsEmpty());
        EXPECT_EQ(0, source.GetWidth());
        EXPECT_EQ(0, source.GetHeight());
        // The metadata moves along with the pixels and leaves the source's pointer null.
        EXPECT_EQ(nullptr, source.GetMetadata());
        int32_t w = 0, h = 0;
        layer.GetSize(w, h);
        EXPECT_EQ(640, w);
        EXPECT_EQ(480, h);
        EXPECT_EQ(pixels, layer.GetRaster().GetPixels());
        EXPECT_EQ(exif, layer.GetRaster().GetMetadata());
        // The layer now owns the pixels, so it is responsible for freeing them.
        EXPECT_TRUE(layer.GetRaster().OwnsPixels());
    }
}

TEST(QVPicture, GraphicBlendsWithOpacityAndBackgroundCopies)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(2, 2, 0xFFFF0000);
    image.TakePicture(raster);
    // The opacity ranges over 0 to 255, so 128 is roughly half.
    image.SetOpacity(128);
    // At position (1, 1) the 2 by 2 raster covers pixels (1, 1) through (2, 2). Pixels (0, 0) and
    // (3, 3) must stay blue.
    image.SetPosition(1, 1);
    const Painter::cPicture drawn = DrawOnto(image, 4, 4, 0xFF0000FF);
    // Red at 128 / 255 over opaque blue, only where the layer lies.
    EXPECT_EQ(0xFF0000FFu, PixelAt(drawn, 0, 0));
    const uint32_t mixed = PixelAt(drawn, 1, 1);
    // Red becomes 255 * 128 / 255 = 0x80 and blue becomes 255 * 127 / 255 = 0x7F, giving
    // 0xFF80007F.
    EXPECT_EQ(0xFF80007Fu, mixed);
    EXPECT_EQ(mixed, PixelAt(drawn, 2, 2));
    EXPECT_EQ(0xFF0000FFu, PixelAt(drawn, 3, 3));

    cQVBackground background;
    Painter::cPicture half = MakeFilled(2, 2, 0x40FF0000);
    background.TakePicture(half);
    background.SetOpacity(128);
    background.SetBlendMode(14);  // multiply: ignored as well
    // A grow style is added as well. If it were applied, it would paint green around the raster.
    background.GetStyle().items.push_back(new cGrowItem(1, nullptr, 0xFF00FF00));
    const Painter::cPicture copied = DrawOnto(background, 3, 3, 0xFF0000FF);
    EXPECT_EQ(0x40FF0000u, PixelAt(copied, 0, 0));  // copied, translucent pixels included
    EXPECT_EQ(0x40FF0000u, PixelAt(copied, 1, 1));
    // Pixel (2, 2) stays blue even though the grow item would have covered it, so the background
    // ignores its style too.
    EXPECT_EQ(0xFF0000FFu, PixelAt(copied, 2, 2));
}

TEST(QVPicture, StyledLayerDrawsItsCacheAtTheStyleExtent)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(1, 1, 0xFFFF0000);
    image.TakePicture(raster);
    image.SetPosition(2, 2);
    // A grow item of 1 adds a one-pixel ring in its colour around the raster, as the expected
    // pixels show.
    image.GetStyle().items.push_back(new cGrowItem(1, nullptr, 0xFF00FF00));
    const Painter::cPicture drawn = DrawOnto(image, 5, 5);
    EXPECT_EQ((std::vector<uint32_t>{
                  0, 0, 0, 0, 0,                                    //
                  0, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0,         //
                  0, 0xFF00FF00, 0xFFFF0000, 0xFF00FF00, 0,         //
                  0, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0,         //
                  0, 0, 0, 0, 0}),
              PixelsOf(drawn));
    cRect bounds;
    // True includes the style extent, so the 1 by 1 raster at (2, 2), whose bounds are (2, 2, 3,
    // 3), grows by 1 on each side.
    image.GetBounds(bounds, true);
    EXPECT_EQ(cRect(1, 1, 4, 4), bounds);
    image.GetBounds(bounds, false);
    EXPECT_EQ(cRect(2, 2, 3, 3), bounds);

    // A disabled style draws the raster itself, also through a mask-only cache.
    image.GetStyle().enabled = false;
    // The mask made in the second pass stays on the layer, so the order of the two passes matters.
    for (bool masked : {false, true}) {
        if (masked) {
            image.CreateLayerMask();
            Painter::cPicture white = MakeFilled(1, 1, 0xFFFFFFFF);
            image.GetLayerMask()->TakePicture(white);
            image.SetMaskEnabled(1);
        }
        // Changing enabled does not mark the style dirty by itself, so the cache is thrown away
        // here to make the next draw rebuild it.
        image.SetStyleDirty();
        const Painter::cPicture plain = DrawOnto(image, 5, 5);
        // With the style disabled, a cache is built only when a mask has to be applied.
        EXPECT_EQ(masked, !image.GetStyledCache().IsEmpty());
        EXPECT_EQ(0u, PixelAt(plain, 1, 1)) << masked;
        EXPECT_EQ(0xFFFF0000u, PixelAt(plain, 2, 2)) << masked;
    }
    // The mask is left on the layer but disabled, so it no longer affects the drawing below.
    image.SetMaskEnabled(0);

    // An empty extent draws nothing.
    image.GetStyle().enabled = true;
    // The collapse item makes the style extent empty.
    image.GetStyle().items.push_back(new cCollapseItem());
    image.SetStyleDirty();
    EXPECT_TRUE(SamePixels(MakeFilled(5, 5, 0), DrawOnto(image, 5, 5)));
}

TEST(QVPicture, LayerMaskMultipliesAlphaOnlyWhenEnabled)
{
    // Grey levels in the red byte; the other bytes must not matter.
    const Painter::cPicture grey = MakePicture(2, 1, {0xFF00FFFF, 0xFF800000});
    struct
    {
        bool hasMask;
        bool enabled;
        bool scaled;
        uint32_t left, right;
    } const cases[] = {
        {false, true, false, 0xFF102030, 0xFF102030},
        {true, false, false, 0xFF102030, 0xFF102030},
        {true, true, false, 0x00000000, 0x80102030},  // alpha 0 leaves the transparent target
        {true, false, true, 0xFF102030, 0xFF102030},
        // The mask stretched to twice its size: its black first pixel covers the layer's first
        // pixel; the second samples halfway between black and 128.
        {true, true, true, 0x00000000, 0x40102030},
    };
    for (const auto& c : cases) {
        cQVImage image;
        Painter::cPicture raster = MakeFilled(2, 1, 0xFF102030);
        image.TakePicture(raster);
        if (c.hasMask) {
            image.CreateLayerMask();
            // A second call finds a mask already present and returns false.
            EXPECT_FALSE(image.CreateLayerMask());
            // TakePicture empties its argument, so each case moves a fresh copy of grey instead of
            // grey itself.
            Painter::cPicture maskRaster = grey;
            image.GetLayerMask()->TakePicture(maskRaster);
            if (c.scaled) {
                image.GetLayerMask()->SetScale(2.0f, 2.0f);
                // SetScale alone does not rebuild the matrix, so UpdateMatrix is needed before the
                // mask is sampled.
                image.GetLayerMask()->UpdateMatrix();
            }
        }
        // The mask's effect depends on this flag as well as on having a mask: cases 2 and 4 have a
        // mask but draw unmasked.
        image.SetMaskEnabled(c.enabled);
        const Painter::cPicture drawn = DrawOnto(image, 2, 1, 0);
        EXPECT_EQ(c.left, PixelAt(drawn, 0, 0)) << c.hasMask << c.enabled << c.scaled;
        EXPECT_EQ(c.right, PixelAt(drawn, 1, 0)) << c.hasMask << c.enabled << c.scaled;
    }
}

TEST(QVPicture, ExactHitTestMissesTransparentPixels)
{
    cQVImage image;
    Painter::cPicture raster = MakePicture(2, 1, {0xFF000000, 0x00FFFFFF});
    image.TakePicture(raster);
    image.SetPosition(10, 10);
    // True tests the pixel's alpha, so the transparent pixel at (11, 10) misses. False tests only
    // the raster's rectangle, 10 to 11 here.
    EXPECT_TRUE(image.HitTest(10, 10, true));
    EXPECT_TRUE(image.HitTest(11, 10, false));
    EXPECT_FALSE(image.HitTest(11, 10, true));
    EXPECT_FALSE(image.HitTest(12, 10, false));
    EXPECT_FALSE(image.HitTest(9, 10, false));
}

TEST(QVPicture, ResizeScalesRasterAndPositionButNotFromSizeZero)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(10, 6, 0xFF336699);
    image.TakePicture(raster);
    image.SetPosition(20, 30);

    // A zero width or height in the from-size makes Resize change nothing at all.
    image.Resize(200, 100, 0, 50, 2);
    image.Resize(200, 100, 50, 0, 2);
    int32_t w, h;
    image.GetSize(w, h);
    EXPECT_EQ(10, w);
    EXPECT_EQ(6, h);
    EXPECT_EQ(20, image.GetTransform().x);

    // Width 10 * 50 / 100 = 5 and x 20 * 50 / 100 = 10. Height 6 * 25 / 100 = 1 and y 30 * 25 /
    // 100 = 7; both round down.
    image.Resize(50, 25, 100, 100, 2);  // half width, quarter height
    image.GetSize(w, h);
    EXPECT_EQ(5, w);
    EXPECT_EQ(1, h);  // 25 * 6 / 100 = 1
    EXPECT_EQ(10, image.GetTransform().x);
    EXPECT_EQ(7, image.GetTransform().y);
    // The fill is uniform, so the scaled raster keeps the same colour.
    EXPECT_EQ(0xFF336699u, PixelAt(image.GetRaster(), 4, 0));

    // 5 * 1 / 100 rounds to 0, and that is raised to 1.
    image.Resize(1, 1, 100, 100, 2);  // each side at least 1
    image.GetSize(w, h);
    EXPECT_EQ(1, w);
    EXPECT_EQ(1, h);
}

TEST(QVPicture, ResizeBakesATurnedLayerFirst)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(4, 2, 0xFFFFFFFF);
    image.TakePicture(raster);
    image.SetPosition(10, 10);
    image.SetAngle(Quorvane::cObjectTransform::kHalfPi);
    // The from-size and to-size are equal, so nothing is scaled. The turn is still moved into the
    // pixels, leaving an untransformed layer.
    image.Resize(100, 100, 100, 100, 0);
    EXPECT_FALSE(image.IsTransformed());
    int32_t w, h;
    image.GetSize(w, h);
    EXPECT_EQ(2, w);  // the quarter turn baked into the pixels
    EXPECT_EQ(4, h);
    // A quarter turn about the position sends the 4 by 2 raster to x from -2 to 0 and y from 0 to
    // 4. The baked raster therefore starts at (10 - 2, 10).
    EXPECT_EQ(8, image.GetTransform().x);
    EXPECT_EQ(10, image.GetTransform().y);
}

TEST(QVPicture, CropCutsTheRasterAndAMissLeavesItEmpty)
{
    cQVImage image;
    Painter::cPicture raster = MakePicture(3, 2, {1, 2, 3, 4, 5, 6});
    image.TakePicture(raster);
    image.SetPosition(10, 20);
    // The raster covers x 10 to 12 and y 20 to 21. The rectangle keeps x 11 to 12 of the top row
    // only, so pixels 2 and 3 stay and the position moves to x 11.
    EXPECT_TRUE(image.Crop(cRect(11, 0, 100, 21)));
    EXPECT_EQ((std::vector<uint32_t>{2, 3}), PixelsOf(image.GetRaster()));
    EXPECT_EQ(11, image.GetTransform().x);
    EXPECT_EQ(20, image.GetTransform().y);

    // This rectangle misses the raster, which is now at (11, 20). Crop still succeeds but leaves
    // an empty raster of size 0 by 0.
    EXPECT_TRUE(image.Crop(cRect(0, 0, 5, 5)));
    EXPECT_TRUE(image.GetRaster().IsEmpty());
    int32_t w, h;
    image.GetSize(w, h);
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
}

TEST(QVPicture, BackgroundTurnsItsRasterAndKeepsItsPlace)
{
    cQVBackground background;
    EXPECT_TRUE(background.GetName().IsEqual(u"Background"));
    Painter::cPicture raster = MakePicture(2, 1, {1, 2});
    background.TakePicture(raster);
    background.SetPosition(5, 6);
    // A background turns its pixels instead of its transform. The 2 by 1 row becomes a 1 by 2
    // column in the same order, and its position and zero angle stay.
    EXPECT_TRUE(background.Rotate90(true, 0, 0, 100, 100));
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), PixelsOf(background.GetRaster()));
    EXPECT_EQ(1, background.GetRaster().GetWidth());
    EXPECT_EQ(5, background.GetTransform().x);
    EXPECT_EQ(0.0f, background.GetTransform().angle);
}

TEST(QVPicture, GraphicCloneIsDeep)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(2, 2, 0xFF010203);
    image.TakePicture(raster);
    image.CreateLayerMask();
    image.GetStyle().items.push_back(new cGrowItem(1));
    image.SetBlendMode(3);
    std::unique_ptr<Quorvane::cQVObject> clone(image.Clone());
    // Clone keeps the dynamic type: an image clones to an image that is not a background, and a
    // background clones to a background.
    auto* copy = dynamic_cast<cQVImage*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(image.GetLayerMask(), copy->GetLayerMask());
    ASSERT_NE(nullptr, copy->GetLayerMask());
    EXPECT_NE(image.GetStyle().items[0], copy->GetStyle().items[0]);
    // Distinct pixel pointers show the raster itself was copied, not shared.
    EXPECT_NE(image.GetRaster().GetPixels(), copy->GetRaster().GetPixels());
    EXPECT_EQ(3, copy->GetBlendMode());
    EXPECT_EQ(nullptr, dynamic_cast<cQVBackground*>(clone.get()));

    cQVBackground background;
    std::unique_ptr<Quorvane::cQVObject> backgroundClone(background.Clone());
    EXPECT_NE(nullptr, dynamic_cast<cQVBackground*>(backgroundClone.get()));
}

TEST(QVPicture, LargeLayersDrawNothingInACancelledScope)
{
    // kUnwritten marks target pixels that drawing never touched.
    constexpr uint32_t kUnwritten = 0x5A5A5A5A;
    Thread::cCancellation unwanted;
    unwanted.Cancel();
    struct
    {
        bool background;
        float angle;
    } const cases[] = {{true, 0.0f}, {true, 0.3f}, {false, 0.0f}, {false, 0.3f}};
    for (const auto& c : cases) {
        std::unique_ptr<cQVImage> layer(c.background ? new cQVBackground() : new cQVImage());
        Painter::cPicture raster = MakeFilled(400, 300, 0xC0FF8000);
        layer->TakePicture(raster);
        layer->SetOpacity(200);
        layer->SetAngle(c.angle);
        {
            // Inside a loop scope whose cancellation is already cancelled, no case writes a pixel,
            // whether the layer is a background or an image and whether or not it is turned.
            Thread::cLoopScope scope(0, &unwanted);
            EXPECT_TRUE(SamePixels(MakeFilled(400, 300, kUnwritten), DrawOnto(*layer, 400, 300, kUnwritten)))
                << c.background << " " << c.angle;
        }
        // Outside the scope the same layer draws normally, so the centre pixel changes.
        EXPECT_NE(kUnwritten, PixelAt(DrawOnto(*layer, 400, 300, kUnwritten), 200, 150));
    }
}

TEST(QVPicture, AStyleStoppedByACancelledScopeIsRenderedAgainOnTheNextDraw)
{
    cQVImage image;
    Painter::cPicture raster = MakeFilled(60, 40, 0xFFFF0000);
    image.TakePicture(raster);
    image.SetPosition(10, 10);
    auto* shadow = new Style::cStyle::cDropShadow();
    shadow->size = 3;
    image.GetStyle().items.push_back(shadow);
    // The clone is made before any draw, so it draws the reference picture without any earlier
    // cancelled state.
    std::unique_ptr<Quorvane::cQVObject> fresh(image.Clone());
    const Painter::cPicture expected = DrawOnto(*fresh, 90, 70);

    Thread::cCancellation unwanted;
    unwanted.Cancel();
    {
        Thread::cLoopScope scope(0, &unwanted);
        // This draw is stopped by the cancelled scope.
        DrawOnto(image, 90, 70);
    }
    // A stopped draw leaves the style marked dirty, so the next draw builds it again instead of
    // using a partial cache.
    EXPECT_TRUE(image.IsStyleDirty());
    EXPECT_TRUE(SamePixels(expected, DrawOnto(image, 90, 70)));
    // A full draw clears the dirty mark.
    EXPECT_FALSE(image.IsStyleDirty());
}

}  // namespace
