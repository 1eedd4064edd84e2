#include "document/QVFile.h"
#include "document/QVPath.h"
#include "document/QVStockShape.h"
#include "painter/Pen.h"
#include "painter/SolidFill.h"

#include "QVBytes.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using DocumentTest::cQVBytes;
using DocumentTest::ReadFromBytes;
using DocumentTest::WriteToBytes;
using Quorvane::cQVFile;
using Quorvane::cQVPath;
using Quorvane::cQVStockShape;
using Bytes = std::vector<uint8_t>;

// Pen and fill versions: version 0 pens use the start cap at both ends and keep the other fields;
// the reserved word keeps its bits; version 0 fills hold only the colour.
TEST(QVFileBlocks, PenAndSolidFillVersions)
{
    Painter::cPen pen(0x11223344, 2.5f, 0.5f);
    pen.lineStyle = Painter::LineStyle::DashDot;
    pen.lineJoin = Painter::LineJoin::Round;
    pen.startCap = Painter::LineCap::ArrowAnchor;
    pen.endCap = Painter::LineCap::Round;
    pen.anchorScaleX = 4.0f;
    pen.anchorScaleY = 5.0f;
    pen.dashCap = Painter::LineCap::Triangle;
    pen.reserved = 1.5f;
    cQVBytes v1;
    v1.u16(1).colour(0x11223344).f32(2.5f).f32(0.5f).u32(3).u32(2).u32(20).u32(2).f32(4.0f).f32(5.0f).u32(3);
    v1.f32(1.5f);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WritePen(pen); }), v1.bytes());

    Painter::cPen back(0, 1.0f, 0.0f);
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(v1.bytes(), [&](cQVFile& f) { return f.ReadPen(back); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WritePen(back); }), v1.bytes());

    cQVBytes v0;
    v0.u16(0).colour(0xFF00FF00).f32(3.0f).u32(1).u32(2);
    Painter::cPen old(0, 1.0f, 0.25f);
    ASSERT_TRUE(ReadFromBytes(v0.bytes(), [&](cQVFile& f) { return f.ReadPen(old); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(old.colour, 0xFF00FF00u);
    EXPECT_EQ(old.width, 3.0f);
    EXPECT_EQ(old.offset, 0.25f);
    EXPECT_EQ(old.lineJoin, Painter::LineJoin::Bevel);
    EXPECT_EQ(old.startCap, Painter::LineCap::Round);
    EXPECT_EQ(old.endCap, Painter::LineCap::Round);

    Painter::cSolidFill fill;
    fill.nonZero = true;
    fill.colour = 0x80FF0000;
    cQVBytes fill1;
    fill1.u16(1).u8(1).colour(0x80FF0000);
    EXPECT_EQ(WriteToBytes([&](cQVFile& f) { return f.WriteSolidFill(fill); }), fill1.bytes());
    Painter::cSolidFill read;
    ASSERT_TRUE(ReadFromBytes(cQVBytes().u16(0).colour(0x80FF0000).bytes(),
                              [&](cQVFile& f) { return f.ReadSolidFill(read); }));
    EXPECT_EQ(read.colour, 0x80FF0000u);
    EXPECT_FALSE(read.nonZero);
    ASSERT_TRUE(ReadFromBytes(fill1.bytes(), [&](cQVFile& f) { return f.ReadSolidFill(read); }));
    EXPECT_TRUE(read.nonZero);

    EXPECT_FALSE(ReadFromBytes(cQVBytes().u16(2).u8(1).colour(0).bytes(), [&](cQVFile& f) { return f.ReadSolidFill(read); }));
    EXPECT_FALSE(ReadFromBytes(cQVBytes().u16(2).fill(48, 0).bytes(), [&](cQVFile& f) { return f.ReadPen(back); }));
}

// The older layer fields of a shape (version 1): name, position, visible and kept flags, blend
// mode and opacity.
cQVBytes& LegacyLayerV1(cQVBytes& b, int32_t x, int32_t y)
{
    return b.u16(1).wide(u"old").i32(x).i32(y).u8(1).u8(0).u8(0).u8(255);
}

// A shape common block of version 1: the legacy layer fields, the position, size, fill and pen.
cQVBytes& ShapeCommonV1(cQVBytes& b, float width, float height)
{
    b.u16(1);
    LegacyLayerV1(b, 1, 2).i32(5).i32(6).f32(width).f32(height).u8(1);
    b.u16(1).u8(1).colour(0xFF0000FF).u8(0);
    return b.u16(1).colour(0xFF000000).f32(1.0f).f32(0.0f).u32(0).u32(0).u32(0).u32(0).f32(3).f32(3).u32(0).u32(0);
}

// Every stock shape version: version 0 sets the size and the fill flag, version 1 the fill flag,
// version 2 stores the corners as fractions, version 3 says whether they are percentages.
TEST(QVFileBlocks, StockShapeVersions)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int32_t kind;
        bool fill;
        float width, height;
        int32_t count;
        float ratio, cornerX, cornerY;
        bool percent;
    };
    const auto head = [](uint32_t version, uint32_t kind) {
        cQVBytes b;
        b.u16(version);
        ShapeCommonV1(b, 30.0f, 20.0f).u32(kind);
        return b;
    };
    const Case cases[] = {
        {"0", head(0, 1).u8(0).i32(40).i32(10).bytes(), 1, false, 40, 10, 3, 0.5f, 0.2f, 0.2f, true},
        {"1", head(1, 3).u8(0).bytes(), 3, false, 30, 20, 3, 0.5f, 0.2f, 0.2f, true},
        {"2", head(2, 2).u32(5).f32(0.4f).f32(0.25f).f32(0.5f).bytes(), 2, true, 30, 20, 5, 0.4f, 25, 50, true},
        {"3", head(3, 2).u32(6).f32(0.3f).f32(4).f32(8).u8(0).bytes(), 2, true, 30, 20, 6, 0.3f, 4, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cQVStockShape shape;
        uint64_t left = 1;
        ASSERT_TRUE(ReadFromBytes(c.bytes, [&](cQVFile& f) { return f.ReadStockShape(shape); }, false, &left));
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(shape.GetKind(), c.kind);
        EXPECT_EQ(shape.IsFillEnabled(), c.fill);
        EXPECT_EQ(shape.GetWidth(), c.width);
        EXPECT_EQ(shape.GetHeight(), c.height);
        EXPECT_EQ(shape.GetCount(), c.count);
        EXPECT_EQ(shape.GetInnerRatio(), c.ratio);
        EXPECT_EQ(shape.GetCornerX(), c.cornerX);
        EXPECT_EQ(shape.GetCornerY(), c.cornerY);
        EXPECT_EQ(shape.IsCornersInPercent(), c.percent);
        EXPECT_EQ(shape.GetFill().colour, 0xFF0000FFu);
        EXPECT_EQ(shape.GetTransform().x, 5);
        EXPECT_EQ(shape.GetTransform().y, 6);
        EXPECT_TRUE(shape.GetName().IsEqual(u"old"));
    }

    // A shape common block of version 0 holds only the fill colour: the size is the one the layer
    // fields gave, and the stroke is off.
    cQVBytes v0;
    v0.u16(3).u16(0).u16(2).wide(u"n").i32(7).i32(8).i32(40).i32(30).u8(1).u8(0).u8(0).u8(255);
    v0.colour(0xFF00FF00).u32(0).u32(3).f32(0.5f).f32(20).f32(20).u8(1);
    cQVStockShape shape;
    shape.SetStrokeEnabled(1);
    ASSERT_TRUE(ReadFromBytes(v0.bytes(), [&](cQVFile& f) { return f.ReadStockShape(shape); }));
    EXPECT_EQ(shape.GetWidth(), 40.0f);
    EXPECT_EQ(shape.GetHeight(), 30.0f);
    EXPECT_EQ(shape.GetFill().colour, 0xFF00FF00u);
    EXPECT_FALSE(shape.IsStrokeEnabled());
    // The shape was updated: a filled 40 x 30 rectangle.
    ASSERT_NE(shape.GetPicture(), nullptr);
    EXPECT_EQ(shape.GetPicture()->GetWidth(), 40);
    EXPECT_EQ(shape.GetPicture()->GetHeight(), 30);

    EXPECT_FALSE(ReadFromBytes(head(4, 0).u32(3).f32(0).f32(0).f32(0).u8(1).bytes(),
                               [&](cQVFile& f) { return f.ReadStockShape(shape); }));
}

// Path version 0 stores whole-pixel nodes and a position; version 2 floats. Counts of sub-paths
// and nodes that the bytes left cannot hold fail the block.
TEST(QVFileBlocks, PathVersionsAndHostileCounts)
{
    cQVBytes v0;
    v0.u16(0);
    ShapeCommonV1(v0, 0, 0).i32(9).i32(10).u32(1).u8(0).u32(2);
    v0.i32(0).i32(0).i32(0).i32(0).i32(3).i32(4).u8(7);
    v0.i32(20).i32(10).i32(-1).i32(-2).i32(0).i32(0).u8(0);
    cQVPath path;
    uint64_t left = 1;
    ASSERT_TRUE(ReadFromBytes(v0.bytes(), [&](cQVFile& f) { return f.ReadPath(path); }, false, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(path.GetTransform().x, 9);
    EXPECT_EQ(path.GetTransform().y, 10);
    ASSERT_EQ(path.GetSubPaths().size(), 1u);
    const cQVPath::cSubPath& sub = path.GetSubPaths()[0];
    EXPECT_FALSE(sub.closed);
    ASSERT_EQ(sub.nodes.size(), 2u);
    EXPECT_EQ(sub.nodes[0].outX, 3.0f);
    EXPECT_EQ(sub.nodes[0].outY, 4.0f);
    EXPECT_EQ(sub.nodes[0].word, 7);
    EXPECT_EQ(sub.nodes[1].x, 20.0f);
    EXPECT_EQ(sub.nodes[1].inY, -2.0f);
    EXPECT_EQ(sub.nodes[1].word, 0);
    // Updated: the bounds of the curve give the size.
    EXPECT_EQ(path.GetStoredBounds().GetWidth(), 20);

    struct Case
    {
        const char* name;
        uint32_t subPaths;
        uint32_t nodes;
    };
    for (const Case& c : {Case{"sub-paths", 0xFFFFFFFF, 0}, Case{"nodes", 1, 0x10000000}}) {
        SCOPED_TRACE(c.name);
        cQVBytes b;
        b.u16(2);
        ShapeCommonV1(b, 0, 0).u32(c.subPaths).u8(1).u32(c.nodes).fill(200, 0);
        cQVPath hostile;
        EXPECT_FALSE(ReadFromBytes(b.bytes(), [&](cQVFile& f) { return f.ReadPath(hostile); }));
        EXPECT_TRUE(hostile.GetSubPaths().empty());
    }
}

}  // namespace
