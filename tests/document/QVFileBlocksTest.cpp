#include "document/QVFile.h"

#include "DocumentTestKinds.h"
#include "QVBytes.h"
#include "document/QVBackground.h"
#include "document/QVGroup.h"
#include "document/QVImage.h"
#include "document/QVLayerMask.h"
#include "document/QVScene.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using DocumentTest::cQVBytes;
using DocumentTest::LoadSceneBlock;
using DocumentTest::ReadFromBytes;
using DocumentTest::SaveSceneBlock;
using PainterTest::MakePicture;
using PainterTest::PixelsOf;
using Quorvane::cQVBackground;
using Quorvane::cQVFile;
using Quorvane::cQVGroup;
using Quorvane::cQVImage;
using Quorvane::cQVObject;
using Quorvane::cQVScene;

namespace
{

// An object common block of version 8 with default placement apart from the position.
cQVBytes& Common8(cQVBytes& b, const std::u16string& name, int32_t x, int32_t y)
{
    return b.u16(8)
        .wide(name)
        .i32(x)
        .i32(y)
        .f32(0)
        .f32(1)
        .f32(1)  // angle, scale
        .f32(0)
        .f32(0)
        .f32(0)
        .f32(0)  // shear, pivot
        .u8(1)
        .u8(0)  // visible, kept flag
        .i32(0)
        .i16(-1)
        .u8(0)
        .u8(0);
}

// An object common block of version 0: name, position, the two dropped bytes.
cQVBytes& Common0(cQVBytes& b, const std::u16string& name, int32_t x, int32_t y)
{
    return b.u16(0).wide(name).i32(x).i32(y).u8(0).u8(0);
}

// An empty style list of version 1.
cQVBytes& EmptyStyle(cQVBytes& b)
{
    return b.u16(1).u8(1).u32(0);
}

// An empty group block (version 0, object common 0) with `children` records to follow.
cQVBytes& GroupHead(cQVBytes& b, uint32_t children)
{
    b.u16(0);
    return Common0(b, u"", 0, 0).u8(1).u32(children);
}

// A 1 x 1 picture block of version 2 holding `pixel`.
cQVBytes& OnePixel(cQVBytes& b, uint32_t pixel)
{
    b.u16(2).i32(1).i32(1).u32(0x12000).u8(1);
    for (int k = 0; k < 4; ++k)
        b.u32(2).u8(0xFF).u8(pixel >> (8 * k));
    return b;
}

cQVImage* AddImage(cQVGroup& parent, const char16_t* name, Painter::cPicture raster, int32_t x, int32_t y)
{
    auto* image = new cQVImage();
    image->SetName(name);
    image->TakePicture(raster);
    image->SetPosition(x, y);
    parent.InsertChild(parent.GetChildCount(), image);
    return image;
}

bool ReadPictureBytes(const std::vector<uint8_t>& bytes, Painter::cPicture& picture, uint64_t* left = nullptr)
{
    return ReadFromBytes(bytes, [&](cQVFile& f) { return f.ReadPicture(picture); }, false, left);
}

}  // namespace

// A small scene written field by field as the block tables give them; read back and written again it gives the
// same bytes.
TEST(QVFileBlocks, SmallSceneMatchesItsGoldenBytes)
{
    cQVScene scene;
    scene.SetName(Container::cWideString(u"S"));  // written, then dropped by readers
    ASSERT_TRUE(scene.SetCanvasSize(3, 2));
    scene.SetDpi(72);
    scene.GetGuides().horizontal.push_back(5);
    AddImage(scene.GetRoot(), u"A", MakePicture(1, 1, {0x80112233}), 1, 2);
    scene.GetRoot().RefreshBounds();

    auto golden = [](const std::u16string& name) {
        cQVBytes b;
        b.u16(5).wide(name).i32(3).i32(2).u32(72).u8(0);  // scene head, no Exif
        b.u16(1).i32(10).i32(10).u8(1).u8(1).u32(1).i32(5).u32(0);  // grid
        b.u16(0);  // root group
        Common8(b, u"", 1, 2).u8(1).u32(1);  // placed at its child by the refresh
        b.u32(256).u16(1);  // image record
        b.u16(1).u16(0);  // graphic common
        Common8(b, u"A", 1, 2).u8(255).u8(0);  // opacity, blend mode
        EmptyStyle(b).u8(0);  // no mask
        b.u16(2).i32(1).i32(1).u32(0x12000).u8(1);  // picture: planes B, G, R, A as literals of one byte
        b.u32(2).u8(0xFF).u8(0x33).u32(2).u8(0xFF).u8(0x22).u32(2).u8(0xFF).u8(0x11).u32(2).u8(0xFF).u8(0x80);
        EmptyStyle(b);  // scene style
        return b.bytes();
    };

    const std::vector<uint8_t> bytes = SaveSceneBlock(scene);
    EXPECT_EQ(bytes, golden(u"S"));

    cQVScene loaded;
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(bytes, [&](cQVFile& f) { return f.ReadScene(loaded); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(loaded.GetWidth(), 3);
    EXPECT_EQ(loaded.GetDpi(), 72);
    ASSERT_EQ(loaded.GetRoot().GetChildCount(), 1);
    const auto* image = dynamic_cast<const cQVImage*>(loaded.GetRoot().GetChild(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetParent(), &loaded.GetRoot());
    EXPECT_EQ(PixelsOf(image->GetRaster()), std::vector<uint32_t>{0x80112233});
    EXPECT_EQ(SaveSceneBlock(loaded), golden(u""));  // the scene name is not kept
}

// A tree of groups, a background and images with placements, masks and kept values comes back as it was written.
TEST(QVFileBlocks, TreeRoundTripsWithPlacementsMasksAndKeptValues)
{
    cQVScene scene;
    ASSERT_TRUE(scene.SetCanvasSize(8, 6));
    scene.GetGuides().vertical = {1, -2};
    scene.GetStyle().enabled = false;
    auto* background = new cQVBackground();
    Painter::cPicture backgroundPixels = MakePicture(2, 1, {0xFF000001, 0xFF000002});
    background->TakePicture(backgroundPixels);
    scene.GetRoot().InsertChild(0, background);

    auto* group = new cQVGroup();
    group->SetName(u"그룹");
    group->SetGroupFlag(0);
    scene.GetRoot().InsertChild(1, group);
    cQVImage* masked = AddImage(*group, u"masked", MakePicture(2, 2, {1, 2, 3, 0xFFFFFFFF}), 3, 4);
    masked->SetAngle(0.5f);
    masked->SetScale(2.0f, 0.5f);
    masked->SetShear(0.25f, -0.25f);
    masked->SetPivot(1.0f, 1.5f);
    masked->SetBlendMode(5);
    masked->SetOpacity(77);
    masked->SetVisible(0);
    masked->SetKeptFlag(1);
    masked->SetKeptValue(-9);
    masked->SetKeptShort(300);
    masked->SetKeptFlag2(2);
    masked->SetKeptFlag3(3);
    ASSERT_TRUE(masked->CreateLayerMask());
    masked->GetLayerMask()->SetName(u"mask");
    masked->GetLayerMask()->SetOpacity(128);
    Painter::cPicture maskPixels = MakePicture(1, 2, {0xFF808080, 0xFF000000});
    masked->GetLayerMask()->TakePicture(maskPixels);
    masked->SetMaskEnabled(1);
    auto* inner = new cQVGroup();
    inner->SetName(u"inner");
    group->InsertChild(1, inner);
    AddImage(*inner, u"deep", MakePicture(1, 1, {0x01020304}), 5, 1);
    scene.GetRoot().RefreshBounds();

    const std::vector<uint8_t> bytes = SaveSceneBlock(scene);
    ASSERT_FALSE(bytes.empty());
    cQVScene loaded;
    ASSERT_TRUE(LoadSceneBlock(bytes, loaded));
    EXPECT_EQ(SaveSceneBlock(loaded), bytes);

    EXPECT_EQ(loaded.GetGuides().vertical, (std::vector<int32_t>{1, -2}));
    EXPECT_FALSE(loaded.GetStyle().enabled);
    const cQVGroup& root = loaded.GetRoot();
    ASSERT_EQ(root.GetChildCount(), 2);
    ASSERT_NE(dynamic_cast<const cQVBackground*>(root.GetChild(0)), nullptr);
    EXPECT_EQ(PixelsOf(static_cast<const cQVImage*>(root.GetChild(0))->GetRaster()),
              (std::vector<uint32_t>{0xFF000001, 0xFF000002}));
    const auto* readGroup = dynamic_cast<const cQVGroup*>(root.GetChild(1));
    ASSERT_NE(readGroup, nullptr);
    EXPECT_EQ(std::u16string(readGroup->GetName().GetText()), u"그룹");
    EXPECT_EQ(readGroup->GetGroupFlag(), 0);
    ASSERT_EQ(readGroup->GetChildCount(), 2);
    const auto* readMasked = dynamic_cast<const cQVImage*>(readGroup->GetChild(0));
    ASSERT_NE(readMasked, nullptr);
    EXPECT_EQ(readMasked->GetParent(), readGroup);
    EXPECT_EQ(readMasked->GetTransform(), masked->GetTransform());
    EXPECT_EQ(std::memcmp(readMasked->GetMatrix().m, masked->GetMatrix().m, sizeof(masked->GetMatrix().m)), 0);
    EXPECT_EQ(readMasked->GetBlendMode(), 5);
    EXPECT_EQ(readMasked->GetOpacity(), 77);
    EXPECT_EQ(readMasked->GetVisible(), 0);
    EXPECT_EQ(readMasked->GetKeptFlag(), 1);
    EXPECT_EQ(readMasked->GetKeptValue(), -9);
    EXPECT_EQ(readMasked->GetKeptShort(), 300);
    EXPECT_EQ(readMasked->GetKeptFlag2(), 2);
    EXPECT_EQ(readMasked->GetKeptFlag3(), 3);
    EXPECT_TRUE(readMasked->IsMaskEnabled());
    ASSERT_NE(readMasked->GetLayerMask(), nullptr);
    EXPECT_EQ(readMasked->GetLayerMask()->GetOpacity(), 128);
    EXPECT_EQ(PixelsOf(readMasked->GetLayerMask()->GetRaster()), (std::vector<uint32_t>{0xFF808080, 0xFF000000}));
    EXPECT_EQ(PixelsOf(readMasked->GetRaster()), (std::vector<uint32_t>{1, 2, 3, 0xFFFFFFFF}));
    const auto* readInner = dynamic_cast<const cQVGroup*>(readGroup->GetChild(1));
    ASSERT_NE(readInner, nullptr);
    ASSERT_EQ(readInner->GetChildCount(), 1);
    EXPECT_EQ(std::u16string(readInner->GetChild(0)->GetName().GetText()), u"deep");
    EXPECT_EQ(readInner->GetTransform().x, 5);  // refreshed from its child
}

// Older scene blocks: dpi from 4, Exif flag from 5, a composite picture only in 0, the grid from 2, the scene
// style from 3.
TEST(QVFileBlocks, SceneVersions)
{
    for (uint16_t version : {0, 1, 2, 3, 4, 5}) {
        cQVBytes b;
        b.u16(version).wide(u"dropped").i32(1).i32(1);
        if (version >= 4)
            b.u32(300);
        if (version >= 5)
            b.u8(0);
        if (version == 0)
            OnePixel(b, 0xFFABCDEF);
        if (version >= 2)
            b.u16(1).i32(4).i32(5).u8(0).u8(0).u32(1).i32(7).u32(0);
        GroupHead(b, 0);
        if (version >= 3)
            b.u16(1).u8(0).u32(0);
        cQVScene scene;
        uint64_t left = 1;
        ASSERT_TRUE(ReadFromBytes(b.bytes(), [&](cQVFile& f) { return f.ReadScene(scene); }, false, &left))
            << version;
        EXPECT_EQ(left, 0u) << version;
        EXPECT_EQ(scene.GetName().GetLength(), 0) << version;
        EXPECT_EQ(scene.GetDpi(), version >= 4 ? 300 : 96) << version;
        EXPECT_EQ(scene.GetGuides().x, version >= 2 ? 4 : 10) << version;
        EXPECT_EQ(scene.GetGuides().horizontal.size(), version >= 2 ? 1u : 0u) << version;
        EXPECT_EQ(scene.GetStyle().enabled, version < 3) << version;
        if (version == 0) {
            EXPECT_EQ(PixelsOf(scene.GetComposite()), std::vector<uint32_t>{0xFFABCDEF});
        }
    }
    const auto tooNew = cQVBytes().u16(6).wide(u"").i32(1).i32(1).bytes();
    cQVScene scene;
    EXPECT_FALSE(LoadSceneBlock(tooNew, scene));
}

// Object common blocks of every layout: the size of 2-4 and the blend bytes of 0-4 are dropped, 3-4 store whole
// degrees, 4 carries a dropped style list, 5 stores radians and scale, 8 shear and pivot.
TEST(QVFileBlocks, ObjectCommonVersions)
{
    const float halfPi = float(90.0 * 3.141592653589793 / 180.0);
    struct Case
    {
        uint16_t version;
        std::vector<uint8_t> tail;  // after the name and position
        float angle;
        float scaleX;
        float pivotX;
        uint8_t visible;
        int16_t keptShort;
    };
    const Case cases[] = {
        {0, cQVBytes().u8(9).u8(9).bytes(), 0.0f, 1.0f, 0.0f, 1, -1},
        {1, cQVBytes().u8(0).u8(1).u8(9).u8(9).bytes(), 0.0f, 1.0f, 0.0f, 0, -1},
        {3, cQVBytes().i32(50).i32(60).i32(90).u8(0).u8(0).u8(9).u8(9).bytes(), halfPi, 1.0f, 0.0f, 0, -1},
        {4, cQVBytes().i32(50).i32(60).i32(90).u8(1).u8(0).u8(9).u8(9).u16(1).u8(1).u32(0).bytes(), halfPi, 1.0f, 0.0f,
         1, -1},
        {5, cQVBytes().f32(1.25f).f32(2).f32(3).u8(1).u8(0).bytes(), 1.25f, 2.0f, 0.0f, 1, -1},
        {7, cQVBytes().f32(1.25f).f32(2).f32(3).u8(1).u8(0).i32(4).i16(12).u8(1).u8(1).bytes(), 1.25f, 2.0f, 0.0f, 1,
         12},
        {8,
         cQVBytes().f32(1.25f).f32(2).f32(3).f32(0.5f).f32(0.5f).f32(6).f32(7).u8(1).u8(0).i32(4).i16(12).u8(1).u8(1)
             .bytes(),
         1.25f, 2.0f, 6.0f, 1, 12},
    };
    for (const Case& c : cases) {
        const auto bytes = cQVBytes().u16(c.version).wide(u"n").i32(10).i32(20).raw(c.tail).bytes();
        cQVImage image;
        uint64_t left = 1;
        ASSERT_TRUE(ReadFromBytes(bytes, [&](cQVFile& f) { return f.ReadObjectCommon(image); }, false, &left))
            << c.version;
        EXPECT_EQ(left, 0u) << c.version;
        EXPECT_EQ(image.GetTransform().x, 10);
        EXPECT_EQ(image.GetTransform().y, 20);
        EXPECT_EQ(image.GetTransform().angle, c.angle) << c.version;
        EXPECT_EQ(image.GetTransform().scaleX, c.scaleX) << c.version;
        EXPECT_EQ(image.GetTransform().pivotX, c.pivotX) << c.version;
        EXPECT_EQ(image.GetVisible(), c.visible) << c.version;
        EXPECT_EQ(image.GetKeptShort(), c.keptShort) << c.version;
        // The matrix follows the whole placement, pivot included.
        const cMatrix3 expected = image.GetTransform().BuildMatrix();
        EXPECT_EQ(std::memcmp(image.GetMatrix().m, expected.m, sizeof(expected.m)), 0) << c.version;
    }
}

// Grid version 0 holds one list of {which list, position}; readers append.
TEST(QVFileBlocks, GridVersionZero)
{
    const auto bytes =
        cQVBytes().u16(0).i32(3).i32(4).u8(0).u8(1).u32(3).u8(1).i32(7).u8(0).i32(8).u8(2).i32(9).bytes();
    cQVScene scene;
    scene.GetGuides().horizontal.push_back(1);
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(bytes, [&](cQVFile& f) { return f.ReadGrid(scene); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(scene.GetGuides().x, 3);
    EXPECT_EQ(scene.GetGuides().flag1, 0);
    EXPECT_EQ(scene.GetGuides().horizontal, (std::vector<int32_t>{1, 7, 9}));
    EXPECT_EQ(scene.GetGuides().vertical, (std::vector<int32_t>{8}));
}

// Graphic common 0 stores blend then opacity; 1 adds a second version word, opacity then blend, and the mask.
TEST(QVFileBlocks, GraphicCommonVersions)
{
    cQVBytes v0;
    v0.u16(0);
    Common8(v0, u"g", 0, 0).u8(3).u8(44);
    EmptyStyle(v0);
    cQVImage image0;
    ASSERT_TRUE(ReadFromBytes(v0.bytes(), [&](cQVFile& f) { return f.ReadGraphicCommon(image0); }));
    EXPECT_EQ(image0.GetBlendMode(), 3);
    EXPECT_EQ(image0.GetOpacity(), 44);

    cQVBytes v1;
    v1.u16(1).u16(7);  // the second version is read and ignored
    Common8(v1, u"g", 0, 0).u8(44).u8(3);
    EmptyStyle(v1).u8(1).u16(0).u16(0);
    Common8(v1, u"m", 1, 1);
    OnePixel(v1, 0xFF0000FF).u8(9).u8(1);
    cQVImage image1;
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(v1.bytes(), [&](cQVFile& f) { return f.ReadGraphicCommon(image1); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(image1.GetBlendMode(), 3);
    EXPECT_EQ(image1.GetOpacity(), 44);
    ASSERT_NE(image1.GetLayerMask(), nullptr);
    EXPECT_EQ(image1.GetLayerMask()->GetOpacity(), 9);
    EXPECT_TRUE(image1.IsMaskEnabled());
    EXPECT_TRUE(image1.IsStyleDirty());
}

// Pictures of versions 0 and 1 are raw rows (0 drops the stored format); version 2 may hold raw planes.
TEST(QVFileBlocks, PictureVersions)
{
    const std::vector<uint32_t> pixels = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    cQVBytes rows;
    for (uint32_t p : pixels)
        rows.u32(p);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    cQVBytes rawPlanes;
    rawPlanes.u16(2).i32(2).i32(2).u32(0x12000).u8(0);
    for (int k = 0; k < 4; ++k)
        for (uint32_t p : pixels)
            rawPlanes.u8(p >> (8 * k));
    const Case cases[] = {
        {"version 0", cQVBytes().u16(0).i32(2).i32(2).u32(0xDEAD).raw(rows.bytes()).bytes()},
        {"version 1", cQVBytes().u16(1).i32(2).i32(2).u32(0x12000).raw(rows.bytes()).bytes()},
        {"raw planes", rawPlanes.bytes()},
    };
    for (const Case& c : cases) {
        Painter::cPicture picture;
        uint64_t left = 1;
        ASSERT_TRUE(ReadPictureBytes(c.bytes, picture, &left)) << c.name;
        EXPECT_EQ(left, 0u) << c.name;
        EXPECT_EQ(picture.GetWidth(), 2) << c.name;
        EXPECT_EQ(PixelsOf(picture), pixels) << c.name;
    }

    // A side of 0 writes only the header and reads back empty.
    Painter::cPicture empty;
    const auto header = DocumentTest::WriteToBytes([&](cQVFile& f) { return f.WritePicture(empty); });
    EXPECT_EQ(header, cQVBytes().u16(2).i32(0).i32(0).u32(0x12000).u8(1).bytes());
    Painter::cPicture loaded = MakePicture(1, 1, {5});
    EXPECT_TRUE(ReadPictureBytes(cQVBytes().u16(2).i32(0).i32(7).u32(0x12000).u8(1).bytes(), loaded));
    EXPECT_TRUE(loaded.IsEmpty());
}

// Damaged or hostile picture blocks fail before any allocation the file cannot back, and packets never leave the
// plane; a plane that ends early leaves zeros.
TEST(QVFileBlocks, HostilePictures)
{
    auto head = [](int32_t w, int32_t h, uint32_t format = 0x12000) {
        return cQVBytes().u16(2).i32(w).i32(h).u32(format).u8(1);
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"negative width", head(-1, 1).u32(2).u8(0xFF).u8(0).bytes()},
        {"height above 32767", head(1, 32768).fill(2000, 0).bytes()},
        {"format not 32-bit", head(1, 1, 0x1805).u32(2).u8(0xFF).u8(0).bytes()},
        {"largest picture in a tiny file", head(32767, 32767).u32(2).u8(0x7F).u8(0).bytes()},
        {"plane longer than twice the pixels", head(1, 1).u32(3).u8(0xFF).u8(1).u8(0xFF).fill(30, 0).bytes()},
        {"plane longer than the file",
         head(2, 1).u32(2).u8(0).u8(1).u32(2).u8(0).u8(1).u32(2).u8(0).u8(1).u32(4).u8(0).u8(1).bytes()},
        {"run past the plane", head(2, 1).u32(2).u8(0x01).u8(7).fill(20, 0).bytes()},
        {"literal past its bytes", head(2, 1).u32(2).u8(0xFD).u8(7).u32(0).u32(0).u32(0).fill(20, 0).bytes()},
        {"raw planes cut short", cQVBytes().u16(2).i32(2).i32(2).u32(0x12000).u8(0).fill(15, 0).bytes()},
        {"rows cut short", cQVBytes().u16(1).i32(2).i32(2).u32(0x12000).fill(15, 0).bytes()},
        {"version 3", cQVBytes().u16(3).i32(1).i32(1).u32(0x12000).u8(1).fill(24, 0).bytes()},
    };
    for (const Case& c : cases) {
        Painter::cPicture picture;
        EXPECT_FALSE(ReadPictureBytes(c.bytes, picture)) << c.name;
    }

    // A plane whose packets stop early: the rest of it is 0.
    const auto shortPlanes =
        head(3, 1).u32(2).u8(0xFF).u8(9).u32(2).u8(0x00).u8(8).u32(0).u32(0).fill(10, 0).bytes();
    Painter::cPicture picture;
    ASSERT_TRUE(ReadPictureBytes(shortPlanes, picture));
    EXPECT_EQ(PixelsOf(picture), (std::vector<uint32_t>{0x00000809, 0x00000800, 0}));
}

// Counts read from the file are checked against the bytes left before any loop or allocation.
TEST(QVFileBlocks, HugeCountsFailFast)
{
    cQVBytes group;
    GroupHead(group, 0xFFFFFFFF).u32(1);
    cQVBytes grid1 = cQVBytes().u16(1).i32(0).i32(0).u8(0).u8(0).u32(0x40000000).i32(1);
    cQVBytes grid0 = cQVBytes().u16(0).i32(0).i32(0).u8(0).u8(0).u32(0xFFFFFFFF).u8(1).i32(1);
    cQVBytes style = cQVBytes().u16(1).u8(1).u32(0x7FFFFFFF).u32(1).u16(0);
    cQVBytes name = cQVBytes().u16(8).u32(0x7FFFFFFF).u16('a');

    cQVScene scene;
    cQVImage image;
    Style::cStyle styleList;
    EXPECT_FALSE(ReadFromBytes(group.bytes(), [&](cQVFile& f) { return f.ReadGroup(scene.GetRoot()); }));
    EXPECT_FALSE(ReadFromBytes(grid1.bytes(), [&](cQVFile& f) { return f.ReadGrid(scene); }));
    EXPECT_FALSE(ReadFromBytes(grid0.bytes(), [&](cQVFile& f) { return f.ReadGrid(scene); }));
    EXPECT_FALSE(ReadFromBytes(style.bytes(), [&](cQVFile& f) { return f.ReadStyle(styleList); }));
    EXPECT_FALSE(ReadFromBytes(name.bytes(), [&](cQVFile& f) { return f.ReadObjectCommon(image); }));
    EXPECT_TRUE(scene.GetGuides().horizontal.empty());
}

// Groups nest 256 deep below the root; deeper fails, however deep the file goes.
TEST(QVFileBlocks, GroupNestingIsBounded)
{
    auto nested = [](int32_t depth) {
        cQVBytes b;
        GroupHead(b, 1);
        for (int32_t i = 0; i < depth; ++i)
            GroupHead(b.u32(1), i + 1 < depth ? 1 : 0);
        return b.bytes();
    };
    for (int32_t depth : {256, 257, 100000}) {
        cQVGroup root;
        EXPECT_EQ(ReadFromBytes(nested(depth), [&](cQVFile& f) { return f.ReadGroup(root); }), depth <= 256) << depth;
    }
}

// Records: an unknown type code fails; a child that cannot be written fails its group rather than leaving a
// count with a missing record.
TEST(QVFileBlocks, RecordsOfUnknownKindsFail)
{
    cQVObject* object = nullptr;
    EXPECT_FALSE(ReadFromBytes(cQVBytes().u32(2).u16(0).bytes(), [&](cQVFile& f) { return f.ReadObject(object); }));
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(ReadFromBytes(cQVBytes().u16(0).bytes(), [&](cQVFile& f) { return f.ReadObject(object); }));

    cQVGroup group;
    group.InsertChild(0, new DocumentTest::cOpaqueKind());
    bool ok = true;
    DocumentTest::WriteToBytes([&](cQVFile& f) { return f.WriteGroup(group); }, &ok);
    EXPECT_FALSE(ok);

    // A failing child is deleted and fails the group.
    cQVBytes bad;
    GroupHead(bad, 2).u32(256).u16(1).u16(1).u16(0);
    Common8(bad, u"ok", 0, 0).u8(255).u8(0);
    EmptyStyle(bad).u8(0);
    OnePixel(bad, 1).u32(256).u16(9);
    EXPECT_FALSE(ReadFromBytes(bad.bytes(), [&](cQVFile& f) { return f.ReadGroup(group); }));
}

// A version-0 document: every block version is a 16-byte record and object codes are tag records, read again as
// the block's first version word (the background's leading word here).
TEST(QVFileBlocks, LegacyLayoutWithBackgroundTag)
{
    cQVBytes b;
    b.documentHeader(0);
    b.legacyVersion(1).wide(u"old").i32(2).i32(1);  // scene 1: no dpi, grid or style
    b.legacyVersion(0);  // root group
    b.legacyVersion(1).wide(u"").i32(0).i32(0).u8(1).u8(0).u8(0).u8(0);  // object common 1
    b.u8(1).u32(2);
    // Background: its tag record ("Backgrnd", byte 8 = 0) is also its leading word; then an image block of
    // version 0 with legacy layer fields.
    const size_t tagAt = b.size();
    b.raw("Backgrnd", 8).u8(0).u8(1).fill(6, 0);
    b.legacyVersion(0);
    b.legacyVersion(1).wide(u"bg").i32(0).i32(0).u8(1).u8(0).u8(0).u8(255);
    b.legacyVersion(1).i32(2).i32(1).u32(0x12000).u32(0xFF0000FF).u32(0xFF00FF00);  // picture 1: rows
    // An image: its tag record is also its block version (0).
    b.tag("Image");
    b.legacyVersion(3).wide(u"im").i32(1).i32(0).i32(1).i32(1).i32(90).u8(1).u8(0).u8(2).u8(200);
    b.legacyVersion(2).i32(1).i32(1).u32(0x12000).u8(1).u32(2).u8(0xFF).u8(1).u32(2).u8(0xFF).u8(2);
    b.u32(2).u8(0xFF).u8(3).u32(2).u8(0xFF).u8(4);

    cQVScene scene;
    int32_t error = -1;
    ASSERT_TRUE(DocumentTest::LoadDocumentBytes(b.bytes(), scene, &error));
    EXPECT_EQ(error, 0);
    ASSERT_EQ(scene.GetRoot().GetChildCount(), 2);
    const auto* background = dynamic_cast<const cQVBackground*>(scene.GetRoot().GetChild(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(std::u16string(background->GetName().GetText()), u"bg");
    EXPECT_EQ(PixelsOf(background->GetRaster()), (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00}));
    const auto* image = dynamic_cast<const cQVImage*>(scene.GetRoot().GetChild(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBlendMode(), 2);
    EXPECT_EQ(image->GetOpacity(), 200);
    EXPECT_EQ(image->GetTransform().x, 1);
    EXPECT_EQ(image->GetTransform().angle, float(90.0 * 3.141592653589793 / 180.0));
    EXPECT_EQ(PixelsOf(image->GetRaster()), std::vector<uint32_t>{0x04030201});

    // The same background tag with byte 8 set: "Backgrnd" runs on, so nothing matches.
    std::vector<uint8_t> damaged = b.bytes();
    ASSERT_EQ(std::memcmp(damaged.data() + tagAt, "Backgrnd", 8), 0);
    damaged[tagAt + 8] = 1;
    cQVScene other;
    EXPECT_FALSE(DocumentTest::LoadDocumentBytes(damaged, other));
}
