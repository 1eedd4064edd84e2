/*
 * Tests for stock shapes and free paths: the outline each stock kind builds, inputs that must end
 * without any raster, how fill and stroke size the raster and its offset, mirroring through
 * negative sizes, baking and resizing, deep clones, and how path nodes and handles become line and
 * cubic segments. Shared helpers build a stock shape from kind, count and size, flatten a contour
 * into its points, and draw a layer onto a transparent picture so that every non-zero pixel comes
 * from the layer. Most checks run after Update or BuildGeometry; the drawing tests read the target
 * picture after Draw.
 */
#include "document/QVPath.h"
#include "document/QVStockShape.h"

#include "painter/RenderContext.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace QVShapeTest {

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using Quorvane::cQVPath;
using Quorvane::cQVStockShape;

namespace
{

// Quiet NaN and infinity feed the hostile-value cases below: star ratio, corner radius, sizes and
// path nodes.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every point of a contour in order: the start, then each segment's points (control points
// included).
std::vector<cPointF> PointsOf(const Outline::cContour& contour)
{
    // The start is counted once, so the result holds one point more than all the segments' points
    // together.
    std::vector<cPointF> points{contour.start};
    for (const auto& segment : contour.segments)
        points.insert(points.end(), segment.points.begin(), segment.points.end());
    return points;
}

Painter::cPicture DrawOnto(Quorvane::cQVObject& layer, int32_t width, int32_t height)
{
    // A picture filled with 0 is fully transparent, so any pixel that differs afterwards was
    // painted by the layer.
    Painter::cPicture target = MakeFilled(width, height, 0);
    Painter::cRenderContext context(&target);
    // A default-constructed matrix: the pixel checks below read layer coordinates directly as
    // picture pixels.
    layer.Draw(context, cMatrix3());
    return target;
}

std::unique_ptr<cQVStockShape> MakeStock(int32_t kind, float width, float height, int32_t count = 3)
{
    auto shape = std::make_unique<cQVStockShape>();
    shape->SetKind(kind);
    shape->SetCount(count);
    shape->SetSizeF(width, height);
    return shape;
}

// Handles are offsets from the node, not absolute points: an out-handle of (0, -20) on a node at
// (10, 10) puts the control point at (10, -10). The argument order is out then in, unlike the
// field order below.
cQVPath::cNode Node(float x, float y, float outX = 0, float outY = 0, float inX = 0, float inY = 0)
{
    cQVPath::cNode node;
    node.x = x;
    node.y = y;
    node.inX = inX;
    node.inY = inY;
    node.outX = outX;
    node.outY = outY;
    return node;
}

const double kPi = 3.14159265358979323846;

}  // namespace

TEST(QVStockShape, OutlinePointsByKind)
{
    // Sine and cosine of 36 degrees place a 5-star's first inner point: with outer radius 50 and
    // inner radius 25, it lies at (50 + 0.588 * 25, 50 - 0.809 * 25), about (64.7, 29.8).
    const float s36 = float(std::sin(kPi / 5)), c36 = float(std::cos(kPi / 5));
    struct cCase
    {
        const char* name;
        int32_t kind;
        float width, height;
        int32_t count;
        // Worked corners for the 100 x 50 rounded cases: half the short side is 25, so 20 percent
        // gives 5, the default 0.2 percent gives 0.05, and an absolute 40 is cut to 25.
        float corner;  // -1: the defaults; other negatives: that many percent
        size_t points;
        std::vector<cPointF> first;
    };
    const cCase cases[] = {
        {"rectangle rounds half up", 0, 100.4f, 49.5f, 3, -1, 4, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        {"ellipse from the right", 1, 100, 50, 3, -1, 360,
         {{100, 25}, {float(50 + std::cos(kPi / 180) * 50), float(25 + std::sin(kPi / 180) * 25)}}},
        {"rounded, percent of half the short side", 2, 100, 50, 3, -20, 12, {{0, 5}, {0, 0}, {5, 0}, {95, 0}}},
        {"rounded, default 0.2 percent", 2, 100, 50, 3, -1, 12, {{0, 0.05f}, {0, 0}, {0.05f, 0}, {99.95f, 0}}},
        {"rounded, absolute, clamped to half the short side", 2, 100, 50, 3, 40, 12, {{0, 25}, {0, 0}, {25, 0}}},
        {"square polygon", 3, 100, 50, 4, -1, 4, {{50, 0}, {100, 25}, {50, 50}, {0, 25}}},
        {"polygon of count 1", 3, 100, 50, 1, -1, 1, {{50, 0}}},
        {"star of 5", 4, 100, 100, 5, -1, 10, {{50, 0}, {50 + s36 * 25, 50 - c36 * 25}}},
        {"wide arrow: h / 2", 5, 100, 50, 3, -1, 7, {{50, 0}, {0, 25}, {100 / 3.0f, 25}, {100 / 3.0f, 50}}},
        {"tall arrow: w", 5, 40, 100, 3, -1, 7, {{20, 0}, {0, 40}}},
        {"thin arrow: at least 10", 5, 5, 100, 3, -1, 7, {{2.5f, 0}, {0, 10}}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = MakeStock(c.kind, c.width, c.height, c.count);
        // A corner of 0 or more switches the shape to absolute corners before setting them;
        // without SetCornersInPercent(0) the value would be read as a percentage.
        if (c.corner >= 0) {
            shape->SetCornersInPercent(0);
            shape->SetCorners(c.corner, c.corner);
        } else if (c.corner != -1) {
            shape->SetCorners(-c.corner, -c.corner);
        }
        shape->BuildGeometry();
        // Every kind must produce exactly one closed contour. The arrow cases show the head's
        // depth: h / 2 = 25 for 100 x 50, the width 40 for 40 x 100, and never below 10. The shaft
        // starts at a third of the width.
        ASSERT_EQ(1u, shape->GetContours().contours.size());
        EXPECT_TRUE(shape->GetContours().contours[0].closed);
        const std::vector<cPointF> points = PointsOf(shape->GetContours().contours[0]);
        EXPECT_EQ(c.points, points.size());
        // Only the listed leading points are compared; the bound on points.size() keeps a short
        // contour from being read past its end, since the size check above already reports the
        // mismatch.
        for (size_t i = 0; i < c.first.size() && i < points.size(); ++i) {
            EXPECT_NEAR(c.first[i].x, points[i].x, 1e-4) << "point " << i;
            EXPECT_NEAR(c.first[i].y, points[i].y, 1e-4) << "point " << i;
        }
    }
}

TEST(QVStockShape, ValuesThatMakeNoOutlineDrawNothing)
{
    struct cCase
    {
        const char* name;
        int32_t kind;
        float width, height;
        int32_t count;
        float ratio, corner;
    };
    const cCase cases[] = {
        {"polygon count 1", 3, 100, 50, 1, 0.5f, 20},
        {"polygon count 0", 3, 100, 50, 0, 0.5f, 20},
        {"polygon count -3", 3, 100, 50, -3, 0.5f, 20},
        {"star count 0", 4, 100, 50, 0, 0.5f, 20},
        {"huge star count", 4, 100, 50, 2000000000, 0.5f, 20},
        {"polygon count above the limit", 3, 100, 50, cQVStockShape::kMaxCount + 1, 0.5f, 20},
        {"star ratio NaN", 4, 100, 50, 5, kNaN, 20},
        {"rounded corner infinite", 2, 100, 50, 3, 0.5f, kInf},
        {"width NaN", 1, kNaN, 50, 3, 0.5f, 20},
        {"height infinite", 0, 100, kInf, 3, 0.5f, 20},
        {"negative width", 0, -100, 50, 3, 0.5f, 20},
        {"huge size", 1, 1e30f, 1e30f, 3, 0.5f, 20},
        {"unknown kind", 6, 100, 50, 3, 0.5f, 20},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = MakeStock(c.kind, c.width, c.height, c.count);
        // The ratio and the corner are set in every case, so each hostile value reaches a shape
        // kind that uses it.
        shape->SetInnerRatio(c.ratio);
        shape->SetCorners(c.corner, c.corner);
        // The stroke is on as well, so the pen's band cannot produce a raster where the fill
        // produces none.
        shape->SetStrokeEnabled(1);
        shape->Update();
        EXPECT_TRUE(shape->GetRaster().IsEmpty());
        // Even when it produces nothing, Update leaves the raster marked as up to date.
        EXPECT_FALSE(shape->IsRasterDirty());
        Painter::cPicture target = DrawOnto(*shape, 20, 20);
        EXPECT_TRUE(SamePixels(MakeFilled(20, 20, 0), target));
    }
    // A pen too wide for any picture leaves no raster either.
    auto wide = MakeStock(0, 10, 10);
    wide->SetStrokeEnabled(1);
    // A width of 1e9 would put 5e8 pixels of band on every side of a 10 x 10 box.
    wide->GetPen().width = 1e9f;
    wide->Update();
    EXPECT_TRUE(wide->GetRaster().IsEmpty());
}

TEST(QVShape, RectangleFillsWhiteRasterAndStrokeGrowsIt)
{
    auto shape = MakeStock(0, 100, 50);
    shape->Update();
    const Painter::cPicture& raster = shape->GetRaster();
    ASSERT_EQ(100, raster.GetWidth());
    ASSERT_EQ(50, raster.GetHeight());
    EXPECT_TRUE(SamePixels(MakeFilled(100, 50, 0xFFFFFFFF), raster));
    EXPECT_EQ(0, shape->GetRasterOffsetX());
    EXPECT_FALSE(shape->IsRasterDirty());
    // Update clears the raster flag but leaves the style flag set.
    EXPECT_TRUE(shape->IsStyleDirty());

    // A pen of width 4 about the edge: 2 pixels beyond each side, black over the white fill.
    shape->SetStrokeEnabled(1);
    // Width 4 straddles the edge: 2 pixels inside and 2 outside, so 100 x 50 grows to 104 x 54
    // with offset (-2, -2), and raster pixel (52, 27) is layer point (50, 25), the white centre.
    shape->GetPen().width = 4;
    shape->Update();
    ASSERT_EQ(104, raster.GetWidth());
    ASSERT_EQ(54, raster.GetHeight());
    EXPECT_EQ(-2, shape->GetRasterOffsetX());
    EXPECT_EQ(-2, shape->GetRasterOffsetY());
    EXPECT_EQ(0xFF000000u, PixelAt(raster, 0, 0));
    EXPECT_EQ(0xFF000000u, PixelAt(raster, 103, 53));
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(raster, 52, 27));
    // The local bounds stay the size's box.
    cRect local;
    shape->GetLocalBounds(local);
    // Unlike a path's, a stock shape's local bounds exclude the stroke.
    EXPECT_EQ(cRect(0, 0, 100, 50), local);

    // Without the fill only the band remains.
    shape->SetFillEnabled(0);
    shape->Update();
    EXPECT_EQ(0u, PixelAt(raster, 52, 27));
}

TEST(QVShape, DrawsAndHitTestsTheRasterAtItsOffset)
{
    auto shape = MakeStock(0, 10, 10);
    shape->SetStrokeEnabled(1);
    shape->GetPen().width = 2;
    // The 10 x 10 box covers pixels 5..14; a pen of width 2 adds one pixel on each side, so the
    // band spans 4..15, and 3 and 16 stay transparent.
    shape->SetPosition(5, 5);
    const Painter::cPicture target = DrawOnto(*shape, 30, 30);
    // The band reaches one pixel outside the box on each side.
    EXPECT_EQ(0xFF000000u, PixelAt(target, 4, 4));
    EXPECT_EQ(0xFF000000u, PixelAt(target, 15, 15));
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(target, 10, 10));
    EXPECT_EQ(0u, PixelAt(target, 3, 3));
    EXPECT_EQ(0u, PixelAt(target, 16, 16));

    // A triangle leaves the bottom corners of its size box outside its raster.
    auto triangle = MakeStock(3, 40, 40, 3);
    triangle->Update();
    ASSERT_LT(triangle->GetRaster().GetHeight(), 40);
    EXPECT_TRUE(triangle->HitTest(20, 20, true));
    // With the last argument false, a point inside the size box is a hit; with true it must also
    // fall on the drawn triangle, which (1, 39) and (2, 2) miss.
    EXPECT_TRUE(triangle->HitTest(1, 39, false));
    EXPECT_FALSE(triangle->HitTest(1, 39, true));
    EXPECT_FALSE(triangle->HitTest(2, 2, true));
}

TEST(QVShape, SetSizeMirrorsOnNegativeSides)
{
    auto shape = MakeStock(0, 60, 20);
    shape->Update();
    // Equal sizes return early without marking the raster dirty.
    shape->SetSize(60, 20);  // the same size: nothing
    EXPECT_FALSE(shape->IsRasterDirty());
    // A negative side is stored as its magnitude and flips the sign of that axis's scale.
    shape->SetSize(-100, 50);
    EXPECT_EQ(-1.0f, shape->GetTransform().scaleX);
    EXPECT_EQ(1.0f, shape->GetTransform().scaleY);
    int32_t w = 0, h = 0;
    shape->GetSize(w, h);
    EXPECT_EQ(100, w);
    EXPECT_EQ(50, h);
    EXPECT_TRUE(shape->IsRasterDirty());
    // Equal to the truncated size: the scale keeps its flip.
    shape->SetSizeF(100.7f, 50.2f);
    shape->SetSize(100, 50);
    EXPECT_EQ(-1.0f, shape->GetTransform().scaleX);
    shape->SetSize(100, -50);
    EXPECT_EQ(-1.0f, shape->GetTransform().scaleY);
    // Each negative side flips its axis again, so both negative here bring both scales back from
    // -1 to 1.
    shape->SetSize(-100, -50);
    EXPECT_EQ(1.0f, shape->GetTransform().scaleX);
    EXPECT_EQ(1.0f, shape->GetTransform().scaleY);

    // Mirrored about x = 0 and placed at x = 120, a 100 x 50 rectangle covers 20..120.
    shape->SetSize(-100, 50);
    shape->SetPosition(120, 0);
    const Painter::cPicture target = DrawOnto(*shape, 130, 60);
    EXPECT_EQ(0u, PixelAt(target, 19, 10));
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(target, 20, 10));
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(target, 119, 49));
    EXPECT_EQ(0u, PixelAt(target, 120, 10));
}

TEST(QVShape, BakeTransformAndResizeRegenerateAtTheNewSize)
{
    auto shape = MakeStock(0, 10, 10);
    shape->Update();
    shape->SetScale(2.0f, -3.0f);
    // The matrix is brought up to date before baking reads it.
    shape->UpdateMatrix();
    // Baking moves the scale's magnitudes into the size (10 * 2, 10 * 3) and keeps only its signs;
    // the raster is rebuilt at 20 x 30.
    shape->BakeTransform(0);
    EXPECT_EQ(20.0f, shape->GetWidth());
    EXPECT_EQ(30.0f, shape->GetHeight());
    EXPECT_EQ(1.0f, shape->GetTransform().scaleX);
    EXPECT_EQ(-1.0f, shape->GetTransform().scaleY);
    EXPECT_EQ(20, shape->GetRaster().GetWidth());
    EXPECT_EQ(30, shape->GetRaster().GetHeight());

    auto resized = MakeStock(1, 100, 50);
    resized->SetPosition(40, 10);
    resized->Update();
    // The factors are new over old per axis, here 2 and 2: size 100 x 50 becomes 200 x 100 and
    // position (40, 10) becomes (80, 20), and the raster is regenerated within the call.
    resized->Resize(200, 200, 100, 100, 1);
    EXPECT_EQ(200.0f, resized->GetWidth());
    EXPECT_EQ(100.0f, resized->GetHeight());
    EXPECT_EQ(80, resized->GetTransform().x);
    EXPECT_EQ(20, resized->GetTransform().y);
    EXPECT_EQ(200, resized->GetRaster().GetWidth());
    EXPECT_EQ(100, resized->GetRaster().GetHeight());
    EXPECT_FALSE(resized->IsRasterDirty());
    // An old side of 0 changes nothing.
    resized->Resize(10, 10, 0, 100, 1);
    EXPECT_EQ(200.0f, resized->GetWidth());
}

TEST(QVStockShape, CloneIsDeepAndDrawsTheSame)
{
    auto shape = MakeStock(4, 40, 40, 5);
    shape->SetStrokeEnabled(1);
    shape->GetPen().colour = 0xFF0000FF;
    // Clone returns a new cQVObject that the caller owns, held here by the unique_ptr.
    std::unique_ptr<Quorvane::cQVObject> clone(shape->Clone());
    auto* copy = dynamic_cast<cQVStockShape*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(5, copy->GetCount());
    EXPECT_TRUE(SamePixels(DrawOnto(*shape, 50, 50), DrawOnto(*copy, 50, 50)));
    // Changing the copy's count must not reach the original, which proves the shape data is
    // copied.
    copy->SetCount(7);
    copy->Update();
    EXPECT_EQ(5, shape->GetCount());
}

TEST(QVPath, NodesWithoutHandlesAreLinesAndOneHandleMakesACubic)
{
    cQVPath path;
    // Each sub-path is its node list followed by its closed flag.
    path.GetSubPaths().push_back({{Node(10, 10), Node(50, 10), Node(50, 40), Node(10, 40)}, true});
    path.GetSubPaths().push_back({});  // a sub-path without nodes adds no contour
    path.BuildGeometry();
    ASSERT_EQ(1u, path.GetContours().contours.size());
    const Outline::cContour& lines = path.GetContours().contours[0];
    ASSERT_EQ(1u, lines.segments.size());
    EXPECT_EQ(Outline::cContour::SegmentKind::Polyline, lines.segments[0].kind);
    // Three lines and the line back to the first node.
    EXPECT_EQ(4u, lines.segments[0].points.size());
    // The rectangle is left, top, right, bottom: the node span 10..50 by 10..40 gives a size of 40
    // x 30.
    EXPECT_EQ(cRect(10, 10, 50, 40), path.GetStoredBounds());
    EXPECT_EQ(40.0f, path.GetWidth());
    EXPECT_EQ(30.0f, path.GetHeight());

    // One handle (out of the first node) makes the first segment a cubic.
    path.GetSubPaths()[0].nodes[0].outY = -20;
    path.BuildGeometry();
    const Outline::cContour& curved = path.GetContours().contours[0];
    ASSERT_EQ(2u, curved.segments.size());
    EXPECT_EQ(Outline::cContour::SegmentKind::Cubic, curved.segments[0].kind);
    ASSERT_EQ(3u, curved.segments[0].points.size());
    EXPECT_EQ(-10.0f, curved.segments[0].points[0].y);
    EXPECT_EQ(10.0f, curved.segments[0].points[1].y);
    EXPECT_EQ(Outline::cContour::SegmentKind::Polyline, curved.segments[1].kind);
    // With the second node's in-handle too the curve's crest is y = 10 - 0.75 * 20 at x = 30.
    path.GetSubPaths()[0].nodes[1].inY = -20;
    path.BuildGeometry();
    EXPECT_EQ(-5, path.GetStoredBounds().top);
    EXPECT_EQ(45.0f, path.GetHeight());

    // A stroke widens the stored bounds but not the size; the raster holds the curve.
    path.SetStrokeEnabled(1);
    path.GetPen().width = 4;
    path.Update();
    // Half the pen's width beyond the flattened outline (more at the mitred corners).
    EXPECT_EQ(8, path.GetStoredBounds().left);
    EXPECT_EQ(52, path.GetStoredBounds().right);
    EXPECT_EQ(42, path.GetStoredBounds().bottom);
    EXPECT_LE(path.GetStoredBounds().top, -7);
    EXPECT_GE(path.GetStoredBounds().top, -8);
    EXPECT_EQ(45.0f, path.GetHeight());
    cRect local;
    path.GetLocalBounds(local);
    // For a path the local bounds are the stored bounds and include the stroke, while its size
    // stays 45 high.
    EXPECT_EQ(path.GetStoredBounds(), local);
    EXPECT_FALSE(path.GetRaster().IsEmpty());
    // The curve's crest, at x = 30 and y = -5, lies in the pen's band.
    EXPECT_EQ(0xFF000000u, PixelAt(path.GetRaster(), 30 - path.GetRasterOffsetX(), -5 - path.GetRasterOffsetY()));
}

TEST(QVPath, BakeResizeAndCloneMoveNodesAndHandles)
{
    cQVPath path;
    path.GetSubPaths().push_back({{Node(10, 10, 4, 2), Node(30, 20, 0, 0, -2, 6)}, false});
    path.SetPivot(10, 10);
    path.SetScale(-2.0f, 3.0f);
    path.UpdateMatrix();
    // Around pivot (10, 10) node a stays put, and node b moves to (10 + 2 * 20, 10 + 3 * 10) =
    // (50, 40); the handles scale by the magnitudes 2 and 3, and the x flip stays in the transform
    // as -1.
    path.BakeTransform(0);
    const cQVPath::cNode& a = path.GetSubPaths()[0].nodes[0];
    const cQVPath::cNode& b = path.GetSubPaths()[0].nodes[1];
    EXPECT_EQ(10.0f, a.x);
    EXPECT_EQ(10.0f, a.y);
    EXPECT_EQ(8.0f, a.outX);
    EXPECT_EQ(6.0f, a.outY);
    EXPECT_EQ(50.0f, b.x);
    EXPECT_EQ(40.0f, b.y);
    EXPECT_EQ(-4.0f, b.inX);
    EXPECT_EQ(18.0f, b.inY);
    EXPECT_EQ(-1.0f, path.GetTransform().scaleX);
    EXPECT_EQ(1.0f, path.GetTransform().scaleY);
    EXPECT_FALSE(path.IsRasterDirty());

    // The clone is taken before the resize, so it must keep the baked nodes and bounds.
    std::unique_ptr<Quorvane::cQVObject> clone(path.Clone());
    auto* copy = dynamic_cast<cQVPath*>(clone.get());
    ASSERT_NE(nullptr, copy);

    // Factors 0.5 and 2 scale node coordinates and handles from the origin: a (10, 10) becomes (5,
    // 20), its out-handle (8, 6) becomes (4, 12), and b (50, 40) becomes (25, 80).
    path.Resize(50, 200, 100, 100, 1);
    EXPECT_EQ(5.0f, a.x);
    EXPECT_EQ(20.0f, a.y);
    EXPECT_EQ(4.0f, a.outX);
    EXPECT_EQ(12.0f, a.outY);
    EXPECT_EQ(25.0f, b.x);
    EXPECT_EQ(80.0f, b.y);
    // The bounds follow the scaled curve, which bulges below its end node.
    const cRect before = copy->GetStoredBounds();
    EXPECT_EQ(cRect(5, 20, 25, 0), cRect(path.GetStoredBounds().left, path.GetStoredBounds().top,
                                         path.GetStoredBounds().right, 0));
    // The in-handle (-4, 18) puts b's control point at y = 58, so the curve dips below b's 40, and
    // doubling y doubles that bottom.
    EXPECT_GT(before.bottom, 40);
    EXPECT_NEAR(2 * before.bottom, path.GetStoredBounds().bottom, 1);
    EXPECT_EQ(20.0f, path.GetWidth());

    // The clone kept its own nodes.
    EXPECT_EQ(50.0f, copy->GetSubPaths()[0].nodes[1].x);
    EXPECT_EQ(10, before.left);
}

TEST(QVPath, HostileNodesEndWithoutARaster)
{
    const float values[] = {kNaN, kInf, 1e30f, -1e30f};
    for (float v : values) {
        SCOPED_TRACE(v);
        cQVPath path;
        path.SetStrokeEnabled(1);
        // The hostile value sits in a node position and in an out-handle, so both the points and
        // the control points meet it.
        path.GetSubPaths().push_back({{Node(0, 0), Node(v, 10, v, 0), Node(10, v)}, true});
        path.Update();
        // NaN points are left out of the drawing and the bounds; the others are too far out.
        if (!std::isnan(v)) {
            EXPECT_TRUE(path.GetRaster().IsEmpty());
        }
        cRect bounds;
        // Only completing matters here: bounds and drawing with such nodes are not checked.
        path.GetBounds(bounds, true);
        (void)DrawOnto(path, 8, 8);
    }
}

// The shape card for reviewers: every stock kind filled, stroked and dashed (one column per kind,
// rounded corners of 30 %), and a closed curved path stroked over a half-transparent fill.
TEST(QVShape, ShapeCard)
{
    // Seven columns of 110 pixels: one per stock kind, then one for the path; rows are fill only,
    // fill with a 3-pixel pen, and a dashed 4-pixel pen without fill.
    constexpr int32_t kCell = 110;
    Painter::cPicture card = MakeFilled(kCell * 7, kCell * 3, 0xFFF0F0F0);
    Painter::cRenderContext context(&card);
    const uint32_t fills[6] = {0xFF3060C0, 0xFFC04040, 0xFF40A060, 0xFFE0A020, 0xFF8040C0, 0xFF209090};
    for (int32_t kind = 0; kind < 6; ++kind) {
        for (int32_t row = 0; row < 3; ++row) {
            // Kind 5 gets a 90 x 90 box and kind 4 a count of 5; every other kind is 90 x 70 with
            // count 6.
            auto shape = MakeStock(kind, 90, kind == 5 ? 90 : 70, kind == 4 ? 5 : 6);
            shape->GetFill().colour = fills[kind];
            shape->SetCorners(30, 30);
            if (row >= 1) {
                shape->SetStrokeEnabled(1);
                shape->GetPen().width = row == 1 ? 3.0f : 4.0f;
                shape->GetPen().colour = 0xFF202020;
                if (row == 2) {
                    shape->GetPen().lineStyle = Painter::LineStyle::Dash;
                    shape->SetFillEnabled(0);
                }
            }
            shape->SetPosition(kind * kCell + 10, row * kCell + 10);
            shape->Draw(context, cMatrix3());
        }
    }
    cQVPath path;
    path.GetSubPaths().push_back(
        {{Node(0, 10, 30, -40), Node(80, 10, 0, 0, -30, 40), Node(40, 60, -20, 0, 20, 0)}, true});
    path.SetStrokeEnabled(1);
    path.GetPen().width = 2;
    // Alpha 0x80 leaves the fill half transparent, so the card's grey shows through under the
    // stroke.
    path.GetFill().colour = 0x80FF8000;
    path.SetPosition(6 * kCell + 15, kCell + 25);
    path.Draw(context, cMatrix3());
    // Only this pixel, inside the path's cell, is checked to differ from the background; the rest
    // of the card is written out as a PNG to be inspected by eye.
    EXPECT_NE(0xFFF0F0F0u, PixelAt(card, 6 * kCell + 55, kCell + 55));
    PainterTest::DumpPng("shape-card", card);
}

}  // namespace QVShapeTest
