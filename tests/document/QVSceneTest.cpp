/*
 * Tests cQVScene end to end: canvas resizing about an anchor, composing with and without a visible
 * background or scene style, finding and removing objects, the watermark path that takes a picture
 * as the background, deep copies, an object of an unknown kind, results that do not depend on the
 * thread count, and cancelled composing. AddImage and AddBackground put layers into the root.
 * MakePhoto and MakeStyledWatermark make content that drives the expensive style work. HashOf
 * reduces a result to one number. cCancellingKind cancels a cancellation from inside the drawing
 * walk.
 */
#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "document/BevelAndEmboss.h"
#include "document/DropShadow.h"
#include "document/InnerGlow.h"
#include "document/InnerShadow.h"
#include "document/OuterGlow.h"
#include "document/QVBackground.h"
#include "document/QVGroup.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "document/Texture.h"

#include "DocumentTestKinds.h"
#include "StyleTestLayers.h"
#include "painter/TestPictures.h"
#include "picturefile/ExifInfo.h"
#include "support/PoolThreads.h"

#include <gtest/gtest.h>

#include <memory>

using DocumentTest::cGrowItem;
using DocumentTest::cOpaqueKind;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;
using PainterTest::SamePixels;
using Quorvane::cQVBackground;
using Quorvane::cQVGroup;
using Quorvane::cQVImage;
using Quorvane::cQVObject;
using Quorvane::cQVScene;

namespace
{

// Appends the image after the root's existing children. The scene then holds it, and the returned
// pointer stays usable while it is in the scene.
cQVImage* AddImage(cQVScene& scene, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    auto* image = new cQVImage();
    Painter::cPicture raster = MakeFilled(w, h, colour);
    image->TakePicture(raster);
    image->SetPosition(x, y);
    scene.GetRoot().InsertChild(scene.GetRoot().GetChildCount(), image);
    return image;
}

// A photo-like opaque picture whose every pixel differs from its neighbours.
Painter::cPicture MakePhoto(int32_t width, int32_t height)
{
    Painter::cPicture photo;
    photo.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            photo.PutPixel(x, y, 0xFF000000u | uint32_t(x * 7 & 0xFF) | uint32_t(y * 5 & 0xFF) << 8 |
                                     uint32_t((x + y) * 3 & 0xFF) << 16);
    return photo;
}

// A watermark of the kinds that do the expensive work: a text-like layer with shadows, glows and a bevel, a large
// turned layer with opacity, and a scene-wide inner glow and stretched texture.
std::unique_ptr<cQVScene> MakeStyledWatermark()
{
    auto scene = std::make_unique<cQVScene>();
    scene->SetCanvasSize(400, 300);
    auto* badge = new cQVImage();
    Painter::cPicture letters = StyleTest::MakeTextLayer(160, 110, 0xE0E0A040);
    badge->TakePicture(letters);
    badge->SetPosition(210, 160);
    auto* shadow = new Style::cStyle::cDropShadow();
    shadow->size = 4;
    shadow->distance = 6;
    shadow->fill.colour = 0xC0000000;
    auto* outer = new Style::cStyle::cOuterGlow();
    outer->size = 5;
    outer->spread = 2;
    auto* innerShadow = new Style::cStyle::cInnerShadow();
    innerShadow->fill.colour = 0xFF200000;
    auto* innerGlow = new Style::cStyle::cInnerGlow();
    innerGlow->size = 3;
    auto* bevel = new Style::cStyle::cBevelAndEmboss();
    bevel->size = 4;
    // The badge carries five style items, so it goes through every effect the styled tests rely
    // on.
    badge->GetStyle().items = {shadow, outer, innerShadow, innerGlow, bevel};
    // Index -1 appends. The later tests depend on this, since objects added with -1 draw after the
    // ones already present.
    scene->GetRoot().InsertChild(-1, badge);

    // A y of -40 puts part of the turned layer above the canvas, so clipping is exercised too.
    cQVImage* turned = AddImage(*scene, 60, -40, 300, 220, 0xFF3060C0);
    turned->SetAngle(0.4f);
    turned->SetOpacity(200);

    auto* sceneGlow = new Style::cStyle::cInnerGlow();
    sceneGlow->size = 6;
    sceneGlow->fill.colour = 0xC000FFFF;
    auto* texture = new Style::cStyle::cTexture();
    texture->texture = MakePhoto(37, 23);
    texture->blendMode = static_cast<int32_t>(Painter::BlendMode::Overlay);
    texture->opacity = 90;
    scene->GetStyle().items = {sceneGlow, texture};
    return scene;
}

// FNV-1a over the picture's size and pixels.
uint64_t HashOf(const Painter::cPicture& picture)
{
    // This is the 64-bit FNV-1a offset basis. The multiplier below is the FNV prime.
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](uint32_t v) {
        // Each value is fed to the hash one byte at a time, starting with the low byte.
        for (int i = 0; i < 4; ++i, v >>= 8) {
            hash ^= v & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    // The size is hashed before the pixels, so pictures with the same pixels but different shapes
    // hash differently.
    add(uint32_t(picture.GetWidth()));
    add(uint32_t(picture.GetHeight()));
    for (uint32_t p : PixelsOf(picture))
        add(p);
    return hash;
}

// A layer whose drawing cancels the source it is given: the objects after it come while the result is no longer
// wanted.
class cCancellingKind : public cOpaqueKind
{
public:
    // Only a reference is kept, so the cancellation must outlive this object and all its clones.
    explicit cCancellingKind(Thread::cCancellation& cancellation) : m_cancellation(cancellation) {}
    // The copy shares the same cancellation, so a cloned scene's walk cancels it too.
    cQVObject* Clone() const override { return new cCancellingKind(*this); }
    // Drawing only cancels and paints nothing. Every object after this one in the walk is drawn
    // once the result is no longer wanted.
    void Draw(Painter::cRenderContext&, const cMatrix3&) override { m_cancellation.Cancel(); }

private:
    Thread::cCancellation& m_cancellation;
};

// Index 0 puts the background below every other object. The raster is taken by value and moved
// into the layer.
cQVBackground* AddBackground(cQVScene& scene, Painter::cPicture raster)
{
    auto* background = new cQVBackground();
    background->TakePicture(raster);
    scene.GetRoot().InsertChild(0, background);
    return background;
}

TEST(QVScene, ResizeCanvasMovesObjectsByTheAnchor)
{
    struct
    {
        int32_t fromW, fromH, toW, toH, anchor;
        int32_t x, y;
    } const cases[] = {
        {800, 600, 1600, 1200, 8, 1500, 1100}, {800, 600, 1600, 1200, 4, 1100, 800},
        {800, 600, 1600, 1200, 0, 700, 500},   {800, 600, 1600, 1200, 2, 1500, 500},
        {800, 600, 1600, 1200, 7, 1100, 1100}, {800, 600, 1600, 1200, 9, 700, 500},
        {800, 600, 1600, 1200, -1, 700, 500},  {801, 601, 800, 600, 4, 700, 500},  // (-1) / 2 is 0
        {800, 600, 700, 500, 4, 650, 450},
    };
    for (const auto& c : cases) {
        cQVScene scene;
        // Every case grows or shrinks from (fromW, fromH) to (toW, toH). For 800 by 600 to 1600 by
        // 1200, anchor 8 moves the image by the whole growth to (1500, 1100) and anchor 4 by half
        // of it to (1100, 800). Anchors 0, 9 and -1 leave it at (700, 500). Anchor 2 moves only x,
        // and anchor 7 moves x by half and y by the whole growth.
        ASSERT_TRUE(scene.SetCanvasSize(c.fromW, c.fromH));
        cQVImage* image = AddImage(scene, 700, 500, 1, 1, 0xFFFFFFFF);
        auto* group = new cQVGroup();
        // The root has only one child, so index 2 is past the end and the group is appended.
        scene.GetRoot().InsertChild(2, group);
        auto* inner = new cQVImage();
        inner->SetPosition(700, 500);
        group->InsertChild(0, inner);
        group->SetPosition(3, 4);  // moves the inner image to (703, 504)... then its bounds
        const int32_t groupX = group->GetTransform().x;
        const int32_t innerX = inner->GetTransform().x;
        const int32_t innerY = inner->GetTransform().y;

        // The first argument is the fill colour for a background, which is unused here because
        // there is none.
        EXPECT_TRUE(scene.ResizeCanvas(0, c.anchor, 0, c.toW, c.toH));
        EXPECT_EQ(c.x, image->GetTransform().x) << c.anchor << " " << c.toW;
        EXPECT_EQ(c.y, image->GetTransform().y) << c.anchor << " " << c.toW;
        // Objects inside a group move by the same offset as top-level ones.
        EXPECT_EQ(innerX + c.x - 700, inner->GetTransform().x);
        EXPECT_EQ(innerY + c.y - 500, inner->GetTransform().y);
        EXPECT_EQ(groupX, group->GetTransform().x);  // groups keep their own position
        EXPECT_EQ(c.toW, scene.GetWidth());
        // The composite is resized along with the canvas size.
        EXPECT_EQ(c.toH, scene.GetComposite().GetHeight());
    }
}

TEST(QVScene, ResizeCanvasGrowsTheBackgroundAroundItsPicture)
{
    cQVScene scene;
    scene.SetCanvasSize(2, 1);
    cQVBackground* background = AddBackground(scene, MakePicture(2, 1, {0x80FF0000, 0xFF00FF00}));
    background->SetPosition(7, 7);
    // The 2 by 1 picture sits one column in from the left, (4 - 2) / 2, and one row down, (3 - 1)
    // / 2, in the 4 by 3 canvas. The new area takes the fill colour with its alpha forced to 0xFF.
    EXPECT_TRUE(scene.ResizeCanvas(0x00123456, 4, 0, 4, 3));
    EXPECT_EQ((std::vector<uint32_t>{0xFF123456, 0xFF123456, 0xFF123456, 0xFF123456,  //
                                     0xFF123456, 0x80FF0000, 0xFF00FF00, 0xFF123456,  //
                                     0xFF123456, 0xFF123456, 0xFF123456, 0xFF123456}),
              PixelsOf(background->GetRaster()));
    EXPECT_EQ(0, background->GetTransform().x);
    // No Compose is called, yet the result already matches the grown background.
    EXPECT_TRUE(SamePixels(background->GetRaster(), scene.GetResult()));

    // A background without pixels becomes opaque white.
    cQVScene blank;
    blank.SetCanvasSize(5, 5);
    cQVBackground* empty = AddBackground(blank, Painter::cPicture());
    EXPECT_TRUE(blank.ResizeCanvas(0, 0, 0, 3, 2));
    EXPECT_TRUE(SamePixels(MakeFilled(3, 2, 0xFFFFFFFF), empty->GetRaster()));
}

TEST(QVScene, ResizeCanvasToAZeroSideChangesNothing)
{
    cQVScene scene;
    scene.SetCanvasSize(10, 10);
    cQVImage* image = AddImage(scene, 5, 5, 1, 1, 0xFFFFFFFF);
    // A zero side makes ResizeCanvas return false and keep the size and every position.
    EXPECT_FALSE(scene.ResizeCanvas(0, 8, 0, 0, 20));
    EXPECT_FALSE(scene.ResizeCanvas(0, 8, 0, 20, 0));
    EXPECT_EQ(10, scene.GetWidth());
    EXPECT_EQ(10, scene.GetHeight());
    EXPECT_EQ(5, image->GetTransform().x);
}

TEST(QVScene, ComposeClearsUnlessAVisibleBackgroundCoversTheCanvas)
{
    cQVScene scene;
    scene.SetCanvasSize(2, 2);
    cQVBackground* background = AddBackground(scene, MakeFilled(2, 2, 0xFF0000FF));
    AddImage(scene, 1, 1, 1, 1, 0xFFFF0000);
    // The background covers the canvas, so the image at (1, 1) is drawn over opaque blue.
    scene.Compose();
    EXPECT_EQ((std::vector<uint32_t>{0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}), PixelsOf(scene.GetResult()));

    // With the background hidden, the composite is cleared to transparent before the image is
    // drawn.
    background->SetVisible(0);
    scene.Compose();
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 0xFFFF0000}), PixelsOf(scene.GetResult()));

    // Child 1 is the image, because the background was inserted at 0. With both hidden the
    // composite is fully transparent.
    scene.GetRoot().GetChild(1)->SetVisible(0);
    scene.Compose();
    EXPECT_TRUE(SamePixels(MakeFilled(2, 2, 0), scene.GetComposite()));
}

TEST(QVScene, WalkSkipsInvisibleGroupsAndDrawsNestedLayers)
{
    cQVScene scene;
    scene.SetCanvasSize(3, 1);
    auto* outer = new cQVGroup();
    auto* hidden = new cQVGroup();
    scene.GetRoot().InsertChild(0, outer);
    outer->InsertChild(0, hidden);
    for (int32_t x = 0; x < 2; ++x) {
        auto* image = new cQVImage();
        Painter::cPicture raster = MakeFilled(1, 1, 0xFF00FF00);
        image->TakePicture(raster);
        image->SetPosition(x, 0);
        (x == 0 ? outer : hidden)->InsertChild(-1, image);
    }
    // An object of an unknown kind after the hidden group must not disturb the walk. Pixel 2 stays
    // transparent.
    outer->InsertChild(-1, new cOpaqueKind());
    hidden->SetVisible(0);
    scene.Compose();
    EXPECT_EQ((std::vector<uint32_t>{0xFF00FF00, 0, 0}), PixelsOf(scene.GetResult()));
    // Showing the group again makes the next Compose draw its image at x 1.
    hidden->SetVisible(1);
    scene.Compose();
    EXPECT_EQ((std::vector<uint32_t>{0xFF00FF00, 0xFF00FF00, 0}), PixelsOf(scene.GetResult()));
}

TEST(QVScene, SceneStyleGivesTheStyledResult)
{
    cQVScene scene;
    scene.SetCanvasSize(30, 20);
    AddImage(scene, 0, 0, 30, 20, 0xFF808080);
    // A grow of 10 on each side turns the 30 by 20 composite into a 50 by 40 styled composite. The
    // image pixel at (0, 0) ends up at (10, 10).
    scene.GetStyle().items.push_back(new cGrowItem(10));
    auto* exif = new PictureFile::cExifInfo();
    auto entry = std::make_unique<PictureFile::cExifInfo::cEntry>();
    entry->tag = PictureFile::cExifInfo::kTagImageWidth;
    entry->type = 4;
    entry->count = 1;
    exif->ifd0.entries.push_back(std::move(entry));
    scene.AttachExif(exif);

    scene.Compose();
    EXPECT_EQ(50, scene.GetStyledComposite().GetWidth());
    EXPECT_EQ(40, scene.GetStyledComposite().GetHeight());
    // While the scene style is enabled, GetResult refers to the styled composite.
    EXPECT_EQ(&scene.GetStyledComposite(), &scene.GetResult());
    EXPECT_EQ(0xFF808080u, PixelAt(scene.GetResult(), 10, 10));
    EXPECT_EQ(50u, exif->ifd0.entries[0]->value);  // the scene's own record takes the styled size

    scene.GetStyle().enabled = false;
    scene.Compose();
    EXPECT_TRUE(scene.GetStyledComposite().IsEmpty());
    // Disabling the style empties the styled composite and points GetResult back at the plain
    // composite.
    EXPECT_EQ(&scene.GetComposite(), &scene.GetResult());
}

TEST(QVScene, FindAndRemoveObjects)
{
    cQVScene scene;
    auto* group = new cQVGroup();
    scene.GetRoot().InsertChild(0, group);
    auto* inner = new cQVImage();
    group->InsertChild(0, inner);
    cQVImage* top = AddImage(scene, 0, 0, 1, 1, 0);

    // A null object gives the root's child list. A top-level object gives the same list, and a
    // nested one its group's list.
    EXPECT_EQ(&scene.GetRoot().GetChildren(), scene.FindOwnerList(nullptr));
    EXPECT_EQ(&scene.GetRoot().GetChildren(), scene.FindOwnerList(top));
    EXPECT_EQ(&group->GetChildren(), scene.FindOwnerList(inner));

    cQVImage stranger;
    EXPECT_EQ(nullptr, scene.FindOwnerList(&stranger));
    // RemoveObject fails for an object outside the scene and for null, and the root keeps both
    // children.
    EXPECT_FALSE(scene.RemoveObject(&stranger));
    EXPECT_FALSE(scene.RemoveObject(nullptr));
    EXPECT_EQ(2, scene.GetRoot().GetChildCount());

    // Removing detaches the object from its group but does not delete it.
    EXPECT_TRUE(scene.RemoveObject(inner));
    EXPECT_EQ(0, group->GetChildCount());
    EXPECT_EQ(group, inner->GetParent());  // kept; the caller owns the object now
    delete inner;
    // No background was ever added, so GetBackground has nothing to return.
    EXPECT_EQ(nullptr, scene.GetBackground());
}

TEST(QVScene, WatermarkRoadReusesTheBackgroundAndKeepsTheAnchorDistance)
{
    cQVScene scene;
    // The 10 by 10 mark sits 10 pixels from the right and bottom edges of the 100 by 100 canvas.
    scene.SetCanvasSize(100, 100);
    cQVImage* mark = AddImage(scene, 80, 80, 10, 10, 0xFFFF0000);
    mark->SetOpacity(255);

    struct
    {
        int32_t w, h;
        int32_t markX, markY;
    } const pictures[] = {{200, 150, 180, 130}, {50, 40, 30, 20}};
    cQVBackground* firstBackground = nullptr;
    for (const auto& p : pictures) {
        Painter::cPicture picture = MakeFilled(p.w, p.h, 0xFF0000FF);
        picture.SetMetadata(new PictureFile::cExifInfo());
        const Container::cWideString name(u"photo.jpg");
        // Anchor 8 keeps the mark's distance to the bottom-right corner. 200 by 150 moves it to 80
        // + 100 = 180 and 80 + 50 = 130. Then 50 by 40 moves it to 180 - 150 = 30 and 130 - 110 =
        // 20.
        ASSERT_TRUE(scene.ApplyWatermark(picture, 8, name));
        // The scene takes the picture, leaving it empty and without metadata.
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(nullptr, picture.GetMetadata());

        cQVBackground* background = scene.GetBackground();
        ASSERT_NE(nullptr, background);
        if (firstBackground == nullptr)
            firstBackground = background;
        // The second picture reuses the first background object instead of adding another, so the
        // root still holds exactly two children.
        EXPECT_EQ(firstBackground, background);
        EXPECT_EQ(2, scene.GetRoot().GetChildCount());
        // The background takes the given name, and the picture's metadata moves onto its raster.
        EXPECT_TRUE(background->GetName().IsEqual(u"photo.jpg"));
        EXPECT_NE(nullptr, background->GetRaster().GetMetadata());

        const Painter::cPicture& result = scene.GetResult();
        ASSERT_EQ(p.w, result.GetWidth());
        ASSERT_EQ(p.h, result.GetHeight());
        EXPECT_EQ(p.markX, mark->GetTransform().x);
        EXPECT_EQ(p.markY, mark->GetTransform().y);
        EXPECT_EQ(0xFFFF0000u, PixelAt(result, p.markX, p.markY));
        EXPECT_EQ(0xFFFF0000u, PixelAt(result, p.markX + 9, p.markY + 9));
        EXPECT_EQ(0xFF0000FFu, PixelAt(result, p.markX - 1, p.markY));
        EXPECT_EQ(0xFF0000FFu, PixelAt(result, 0, 0));
    }
}

TEST(QVScene, WatermarkRoadRefusesAnEmptyPictureOrAnEmptyScene)
{
    cQVScene scene;
    scene.SetCanvasSize(100, 100);
    cQVImage* mark = AddImage(scene, 80, 80, 10, 10, 0xFFFF0000);
    Painter::cPicture first = MakeFilled(60, 60, 0xFF0000FF);
    // The 60 by 60 picture moves the mark to 80 + (60 - 100) = 40.
    ASSERT_TRUE(scene.ApplyWatermark(first, 8, Container::cWideString(u"a")));
    const Painter::cPicture before = scene.GetResult();

    Painter::cPicture empty;
    // An empty picture is refused before anything changes: the size, the mark, the background's
    // name and the result all stay as they were.
    EXPECT_FALSE(scene.ApplyWatermark(empty, 8, Container::cWideString(u"b")));
    EXPECT_EQ(60, scene.GetWidth());
    EXPECT_EQ(40, mark->GetTransform().x);
    EXPECT_TRUE(scene.GetBackground()->GetName().IsEqual(u"a"));
    EXPECT_TRUE(SamePixels(before, scene.GetResult()));

    cQVScene nothing;
    Painter::cPicture picture = MakeFilled(4, 4, 0xFF0000FF);
    // A scene without objects refuses the picture and leaves it untouched.
    EXPECT_FALSE(nothing.ApplyWatermark(picture, 0, Container::cWideString(u"c")));
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(0, nothing.GetRoot().GetChildCount());
}

TEST(QVScene, DeepCopyComposesAloneAfterTheOriginalIsGone)
{
    auto scene = std::make_unique<cQVScene>();
    scene->SetCanvasSize(8, 6);
    scene->SetDpi(300);
    scene->SetName(Container::cWideString(u"Mark"));
    scene->GetGuides().vertical.push_back(3);
    AddImage(*scene, 2, 1, 3, 3, 0xC0FF8000);
    auto* group = new cQVGroup();
    scene->GetRoot().InsertChild(-1, group);
    auto* inner = new cQVImage();
    Painter::cPicture raster = MakeFilled(2, 2, 0xFF00FF00);
    inner->TakePicture(raster);
    inner->SetPosition(5, 3);
    inner->GetStyle().items.push_back(new cGrowItem(1, nullptr, 0x8000FFFF));
    inner->CreateLayerMask();
    group->InsertChild(0, inner);
    scene->GetStyle().items.push_back(new cGrowItem(2, nullptr, 0xFF101010));
    scene->AttachExif(new PictureFile::cExifInfo());
    scene->Compose();
    const Painter::cPicture expected = scene->GetResult();

    // Clone returns an owned copy of the whole scene, including its settings, guides, style, mask
    // and exif.
    std::unique_ptr<cQVScene> copy = scene->Clone();
    ASSERT_NE(nullptr, copy);
    // Taking the copy makes no canvas-sized buffer: it is made when the copy composes.
    EXPECT_TRUE(copy->GetComposite().IsEmpty());
    // The copy's children point at the copy's root, not the original's.
    EXPECT_EQ(&copy->GetRoot(), copy->GetRoot().GetChild(0)->GetParent());
    // The quick mask and the exif are copied, not shared.
    EXPECT_NE(scene->GetQuickMask(), copy->GetQuickMask());
    EXPECT_NE(scene->GetExif(), copy->GetExif());
    // The original is destroyed before the copy composes, so the copy must not depend on anything
    // the original owned.
    scene.reset();

    EXPECT_EQ(300, copy->GetDpi());
    EXPECT_TRUE(copy->GetName().IsEqual(u"Mark"));
    EXPECT_EQ(1u, copy->GetGuides().vertical.size());
    copy->Compose();
    EXPECT_TRUE(SamePixels(expected, copy->GetResult()));
    // A copy of a copy that has not composed yet composes the same.
    std::unique_ptr<cQVScene> again = copy->Clone();
    copy.reset();
    again->Compose();
    EXPECT_TRUE(SamePixels(expected, again->GetResult()));
}

TEST(QVScene, AnUnknownKindIsHeldMovedClonedAndRemoved)
{
    // s_live counts the cOpaqueKind objects in existence. It is compared against this baseline so
    // other tests do not affect it.
    const int live = cOpaqueKind::s_live;
    {
        cQVScene scene;
        scene.SetCanvasSize(10, 10);
        auto* group = new cQVGroup();
        scene.GetRoot().InsertChild(0, group);
        auto* unknown = new cOpaqueKind();
        unknown->SetPosition(4, 4);
        group->InsertChild(0, unknown);
        auto* loose = new cOpaqueKind();
        scene.GetRoot().InsertChild(-1, loose);
        AddImage(scene, 0, 0, 1, 1, 0xFFFFFFFF);

        scene.Compose();
        // Growing 10 by 10 to 20 by 20 with anchor 8 moves every object by 10, including objects
        // of unknown kind, whether nested or not.
        EXPECT_TRUE(scene.ResizeCanvas(0, 8, 0, 20, 20));
        EXPECT_EQ(14, unknown->GetTransform().x);
        EXPECT_EQ(10, loose->GetTransform().x);
        group->RefreshBounds();
        EXPECT_EQ(cRect(0, 0, 4, 4), group->GetGroupBounds());
        EXPECT_EQ(14, group->GetTransform().x);

        Painter::cPicture picture = MakeFilled(5, 5, 0xFF000000);
        EXPECT_TRUE(scene.ApplyWatermark(picture, 0, Container::cWideString(u"p")));
        std::unique_ptr<cQVScene> copy = scene.Clone();
        // Two unknown objects in the scene plus their two clones in the copy give four more than
        // the baseline.
        EXPECT_EQ(live + 4, cOpaqueKind::s_live);
        copy->Compose();
        EXPECT_TRUE(SamePixels(scene.GetResult(), copy->GetResult()));

        // RemoveObject only detaches. The count drops only once the object is deleted.
        EXPECT_TRUE(scene.RemoveObject(loose));
        delete loose;
        EXPECT_EQ(live + 3, cOpaqueKind::s_live);
    }
    // Destroying the scene and its copy deleted the remaining unknown objects.
    EXPECT_EQ(live, cOpaqueKind::s_live);
}

// The composed bytes of the styled watermark are fixed, whatever the number of threads that draw its row bands.
TEST(QVScene, StyledWatermarkGivesTheSameBytesForOneAndManyThreads)
{
    // Each round builds a fresh scene and photo under a pool of 1 and then 4 threads.
    for (int32_t threads : {1, 4}) {
        const KwTest::cPoolThreads pool(threads);
        std::unique_ptr<cQVScene> scene = MakeStyledWatermark();
        Painter::cPicture photo = MakePhoto(420, 260);
        ASSERT_TRUE(scene->ApplyWatermark(photo, 8, Container::cWideString(u"photo")));
        // Both thread counts must produce this same hash.
        EXPECT_EQ(0xb729807c583e6451ull, HashOf(scene->GetResult())) << threads;
    }
}

TEST(QVScene, WatermarkInACancelledScopeLeavesTheResultUnwrittenAndTheSceneWhole)
{
    constexpr uint32_t kUnwritten = 0x5A5A5A5A;
    const Container::cWideString name(u"photo");
    std::unique_ptr<cQVScene> scene = MakeStyledWatermark();
    Painter::cPicture photo = MakePhoto(420, 260);
    ASSERT_TRUE(scene->ApplyWatermark(photo, 8, name));
    // This hash of the finished result is the reference for the recompose at the end.
    const uint64_t whole = HashOf(scene->GetResult());
    // The next picture of the same size composes into the same composite.
    scene->GetComposite().Fill(kUnwritten);

    Thread::cCancellation unwanted;
    unwanted.Cancel();
    {
        Thread::cLoopScope scope(0, &unwanted);
        Painter::cPicture next = MakePhoto(420, 260);
        EXPECT_TRUE(scene->ApplyWatermark(next, 8, name));  // the scene took the picture
        EXPECT_TRUE(next.IsEmpty());
    }
    // The cancelled watermark leaves the styled composite empty and writes nothing into the
    // composite, so the result still shows only kUnwritten.
    EXPECT_TRUE(scene->GetStyledComposite().IsEmpty());
    EXPECT_TRUE(SamePixels(MakeFilled(420, 260, kUnwritten), scene->GetResult()));

    // Outside the scope the same scene composes its whole result again.
    scene->Compose();
    EXPECT_EQ(whole, HashOf(scene->GetResult()));
}

TEST(QVScene, TheWalkStopsAtTheFirstObjectAfterTheResultIsUnwanted)
{
    cQVScene scene;
    scene.SetCanvasSize(4, 1);
    // The walk order is: blue background, red image at x 1, the cancelling object, a green image
    // at x 2, and a group holding a green image at x 3.
    AddBackground(scene, MakeFilled(4, 1, 0xFF0000FF));
    AddImage(scene, 1, 0, 1, 1, 0xFFFF0000);
    Thread::cCancellation unwanted;
    scene.GetRoot().InsertChild(-1, new cCancellingKind(unwanted));
    AddImage(scene, 2, 0, 1, 1, 0xFF00FF00);
    auto* group = new cQVGroup();
    scene.GetRoot().InsertChild(-1, group);
    auto* inner = new cQVImage();
    Painter::cPicture raster = MakeFilled(1, 1, 0xFF00FF00);
    inner->TakePicture(raster);
    inner->SetPosition(3, 0);
    group->InsertChild(0, inner);
    scene.GetStyle().items.push_back(new cGrowItem(1));

    {
        Thread::cLoopScope scope(0, &unwanted);
        // The cancelling object cancels in the middle of the walk. The green images after it are
        // never drawn, and the scene style is skipped.
        scene.Compose();
    }
    // The cancellation was not set before Compose, so it must have come from inside the walk.
    ASSERT_TRUE(unwanted.IsCancelled());
    EXPECT_TRUE(scene.GetStyledComposite().IsEmpty());
    // Pixels 2 and 3 keep the background blue, because the walk stopped before the green layers.
    EXPECT_EQ((std::vector<uint32_t>{0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}), PixelsOf(scene.GetResult()));
}

}  // namespace
