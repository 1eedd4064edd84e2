// The crop view's hit test, cursors and drag steps over a mapping that shows a 100 x 50 picture at twice its size
// from view (10, 10).
#include "app/CropDrag.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

static const cViewMappingData kMapping = {0, 0, 100, 50, 10, 10, 200, 100};

TEST(CropHitTest, EachZoneGivesItsHandleAndCursor)
{
    const cRect r(100, 100, 200, 180);
    const struct {
        int32_t x, y;
        cCropHit hit;
        int32_t cursor;
    } cases[] = {
        {100, 140, {eCropHitKind::Resize, 0}, 32644}, {102, 102, {eCropHitKind::Resize, 1}, 32642},
        {150, 100, {eCropHitKind::Resize, 2}, 32645}, {199, 100, {eCropHitKind::Resize, 3}, 32643},
        {195, 140, {eCropHitKind::Resize, 4}, 32644}, {199, 179, {eCropHitKind::Resize, 5}, 32642},
        {150, 175, {eCropHitKind::Resize, 6}, 32645}, {100, 179, {eCropHitKind::Resize, 7}, 32643},
        {108, 108, {eCropHitKind::Move, 0}, 32512},   {150, 140, {eCropHitKind::Move, 0}, 32512},
        {99, 140, {eCropHitKind::NewRectangle, 0}, 32512}, {200, 140, {eCropHitKind::NewRectangle, 0}, 32512},
        {150, 99, {eCropHitKind::NewRectangle, 0}, 32512}, {150, 180, {eCropHitKind::NewRectangle, 0}, 32512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const cCropHit hit = CropHitTest(r, c.x, c.y);
        EXPECT_EQ(hit.kind, c.hit.kind);
        EXPECT_EQ(hit.handle, c.hit.handle);
        EXPECT_EQ(CropCursorId(hit), c.cursor);
    }
}

TEST(CropHitTest, ARectangleNarrowerThanTwoZonesHasNoMoveAreaAndTheFirstZoneWins)
{
    const cRect r(100, 100, 110, 180);
    EXPECT_EQ(CropHitTest(r, 105, 140), (cCropHit{eCropHitKind::Resize, 0}));
    EXPECT_EQ(CropHitTest(r, 109, 140), (cCropHit{eCropHitKind::Resize, 4}));
    EXPECT_EQ(CropHitTest(r, 103, 102), (cCropHit{eCropHitKind::Resize, 1}));
    EXPECT_EQ(CropHitTest(r, 109, 102), (cCropHit{eCropHitKind::Resize, 3}));
    // An empty rectangle (no crop, or a mapping with a zero side) is never hit.
    EXPECT_EQ(CropHitTest(cRect(), 0, 0).kind, eCropHitKind::NewRectangle);
}

TEST(CropRectToView, TheOutlineCoversTheLastPixelAndAZeroSidedMappingGivesNothing)
{
    const cRect crop(20, 10, 60, 40);
    EXPECT_EQ(CropRectToView(kMapping, crop), cRect(50, 30, 130, 90));
    EXPECT_EQ(CropOutlineToView(kMapping, crop), cRect(50, 30, 132, 92));
    for (cViewMappingData m : {cViewMappingData{0, 0, 0, 50, 10, 10, 200, 100},
                               cViewMappingData{0, 0, 100, 50, 10, 10, 200, 0}}) {
        EXPECT_TRUE(CropRectToView(m, crop).IsNull());
        EXPECT_TRUE(CropOutlineToView(m, crop).IsNull());
        cRect out(1, 2, 3, 4);
        EXPECT_FALSE(CropDragStep(m, 100, 50, {eCropHitKind::NewRectangle, 0}, crop, cPoint(0, 0), cPoint(50, 50), out));
        EXPECT_EQ(out, cRect(1, 2, 3, 4));
    }
}

TEST(CropDragStep, EachHandleFollowsThePointAndStopsThirtyTwoViewPixelsShort)
{
    // The saved crop (20, 10, 60, 40) lies at (50, 30, 130, 90) in the view.
    const cRect saved(20, 10, 60, 40);
    const struct {
        int32_t handle;
        cPoint point;
        cRect result;
    } cases[] = {
        {0, cPoint(200, 60), cRect(44, 10, 60, 40)},  // left stops at 130 - 32 = 98
        {0, cPoint(0, 60), cRect(0, 10, 60, 40)},     // left of the picture: clipped
        {1, cPoint(300, 300), cRect(44, 24, 60, 40)}, {2, cPoint(70, 200), cRect(20, 24, 60, 40)},
        {3, cPoint(0, 300), cRect(20, 24, 36, 40)},   // right stops at 50 + 32 = 82
        {4, cPoint(0, 60), cRect(20, 10, 36, 40)},    {4, cPoint(149, 60), cRect(20, 10, 70, 40)},
        {5, cPoint(0, 0), cRect(20, 10, 36, 26)},     {6, cPoint(70, 0), cRect(20, 10, 60, 26)},
        {7, cPoint(300, 0), cRect(44, 10, 60, 26)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        cRect out;
        ASSERT_TRUE(CropDragStep(kMapping, 100, 50, {eCropHitKind::Resize, c.handle}, saved, cPoint(90, 60), c.point,
                                 out));
        EXPECT_EQ(out, c.result);
    }
}

TEST(CropDragStep, AMoveStaysInsideThePictureAndANewRectangleIsNormalisedAndClipped)
{
    const cRect saved(20, 10, 60, 40);
    const cPoint start(90, 60);
    const struct {
        eCropHitKind kind;
        cPoint start, point;
        cRect result;
    } cases[] = {
        {eCropHitKind::Move, start, cPoint(100, 70), cRect(25, 15, 65, 45)},
        {eCropHitKind::Move, start, cPoint(290, 160), cRect(60, 20, 100, 50)},
        {eCropHitKind::Move, start, cPoint(-110, -40), cRect(0, 0, 40, 30)},
        // Pressed right of and below the release point.
        {eCropHitKind::NewRectangle, cPoint(150, 100), cPoint(30, 20), cRect(10, 5, 70, 45)},
        {eCropHitKind::NewRectangle, cPoint(150, 100), cPoint(0, 0), cRect(0, 0, 70, 45)},
        // Wholly outside the picture: kept as it is (the batch ignores a crop that is not inside).
        {eCropHitKind::NewRectangle, cPoint(250, 150), cPoint(300, 200), cRect(120, 70, 145, 95)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        cRect out;
        ASSERT_TRUE(CropDragStep(kMapping, 100, 50, {c.kind, 0}, saved, c.start, c.point, out));
        EXPECT_EQ(out, c.result);
    }
    // Without a picture size nothing is clipped.
    cRect out;
    ASSERT_TRUE(CropDragStep(kMapping, 0, 0, {eCropHitKind::NewRectangle, 0}, saved, cPoint(150, 100), cPoint(0, 0),
                             out));
    EXPECT_EQ(out, cRect(-5, -5, 70, 45));
}

TEST(CropDragStep, AMoveKeepsTheSizeAndACornerKeepsTheOppositeSidesInAScaledView)
{
    // A 1000 x 800 picture shown at 0.43 from view (7, 5): picture values do not survive a trip through the view, so
    // only what the drag changes may come back from it. The saved crop (101, 103, 400, 303) lies at (50, 49, 179, 135).
    const cViewMappingData scaled = {0, 0, 1000, 800, 7, 5, 430, 344};
    const cRect saved(101, 103, 400, 303);
    const cPoint start(100, 100);
    const struct {
        cCropHit hit;
        cPoint point;
        cRect result;
    } cases[] = {
        // A move follows the picture point under the cursor; the size stays 299 x 200.
        {{eCropHitKind::Move, 0}, cPoint(100, 100), cRect(101, 103, 400, 303)},
        {{eCropHitKind::Move, 0}, cPoint(101, 100), cRect(103, 103, 402, 303)},
        {{eCropHitKind::Move, 0}, cPoint(105, 103), cRect(112, 110, 411, 310)},
        {{eCropHitKind::Move, 0}, cPoint(110, 96), cRect(124, 94, 423, 294)},
        {{eCropHitKind::Move, 0}, cPoint(60, 40), cRect(8, 0, 307, 200)},  // pushed back inside
        // A corner moves its two sides only.
        {{eCropHitKind::Resize, 5}, cPoint(200, 160), cRect(101, 103, 451, 362)},
        {{eCropHitKind::Resize, 1}, cPoint(40, 30), cRect(76, 58, 400, 303)},
        {{eCropHitKind::Resize, 3}, cPoint(200, 30), cRect(101, 58, 451, 303)},
        {{eCropHitKind::Resize, 7}, cPoint(40, 160), cRect(76, 103, 400, 362)},
        {{eCropHitKind::Resize, 4}, cPoint(200, 60), cRect(101, 103, 451, 303)},
        {{eCropHitKind::Resize, 6}, cPoint(60, 160), cRect(101, 103, 400, 362)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.hit.handle << " at " << c.point.x << "," << c.point.y);
        cRect out;
        ASSERT_TRUE(CropDragStep(scaled, 1000, 800, c.hit, saved, start, c.point, out));
        EXPECT_EQ(out, c.result);
    }
}

TEST(CropHitAt, APressOnTheDrawnOutlineReachesItsZones)
{
    // The crop (20, 10, 60, 40) at 1:1 from view (10, 10) is drawn from (30, 20) to (70, 50) inclusive; at twice its
    // size (kMapping) from (50, 30) to (131, 91).
    const cViewMappingData oneToOne = {0, 0, 100, 50, 10, 10, 100, 50};
    const cRect crop(20, 10, 60, 40);
    const struct {
        const cViewMappingData* mapping;
        int32_t x, y;
        cCropHit hit;
    } cases[] = {
        {&oneToOne, 30, 20, {eCropHitKind::Resize, 1}},     {&oneToOne, 70, 20, {eCropHitKind::Resize, 3}},
        {&oneToOne, 70, 50, {eCropHitKind::Resize, 5}},     {&oneToOne, 30, 50, {eCropHitKind::Resize, 7}},
        {&oneToOne, 70, 35, {eCropHitKind::Resize, 4}},     {&oneToOne, 50, 50, {eCropHitKind::Resize, 6}},
        {&oneToOne, 50, 35, {eCropHitKind::Move, 0}},       {&oneToOne, 71, 50, {eCropHitKind::NewRectangle, 0}},
        {&oneToOne, 70, 51, {eCropHitKind::NewRectangle, 0}}, {&kMapping, 131, 91, {eCropHitKind::Resize, 5}},
        {&kMapping, 50, 30, {eCropHitKind::Resize, 1}},     {&kMapping, 132, 91, {eCropHitKind::NewRectangle, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(CropHitAt(*c.mapping, crop, c.x, c.y), c.hit);
    }
    // No crop, no hit (its outline would still have a size).
    EXPECT_EQ(CropHitAt(oneToOne, cRect(), 10, 10).kind, eCropHitKind::NewRectangle);
}

TEST(CropPageLayout, RowsOverTwoColumnsAndTheViewBelowThem)
{
    // Width 450, gap 10: columns of (450 - 50) / 4 = 100; height 400.
    const cCropPageLayout l = ComputeCropPageLayout(450, 400, 10);
    EXPECT_EQ(l.rows[0], cRect(10, 10, 220, 30));
    EXPECT_EQ(l.rows[3], cRect(10, 85, 220, 105));
    EXPECT_EQ(l.rows[4], cRect(10, 110, 220, 130));
    EXPECT_EQ(l.view, cRect(10, 135, 440, 390));
}
