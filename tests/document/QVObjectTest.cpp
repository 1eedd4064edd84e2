/*
 * Checks how a picture object's transform becomes its matrix and how object-level edits change
 * that transform. The tests cover the identity default, pivot placement, the scale, shear and turn
 * order, deferred rebuilding after SetScale, flipping and quarter turns inside a canvas rectangle,
 * bounds of a turned raster, and cloning a group with its children. Most expectations read the
 * matrix through Map, so they depend on the translation being held in m[6] and m[7].
 */
#include "document/QVGroup.h"
#include "document/QVPicture.h"

#include <gtest/gtest.h>

#include <memory>

using Quorvane::cObjectTransform;
using Quorvane::cQVGroup;
using Quorvane::cQVObject;
using Quorvane::cQVPicture;

namespace
{

// Applies m to (u, v) as an affine map: m[0], m[1] are the image of the x unit vector, m[3], m[4]
// that of the y unit vector, and m[6], m[7] the translation. The third row is never read.
void Map(const cMatrix3& m, float u, float v, float& x, float& y)
{
    x = u * m.m[0] + v * m.m[3] + m.m[6];
    y = u * m.m[1] + v * m.m[4] + m.m[7];
}

TEST(QVObject, ANewObjectMapsPointsToThemselves)
{
    cQVPicture object;
    // A fresh object holds the default-constructed cMatrix3, and UpdateMatrix on an untouched
    // transform leaves it unchanged.
    EXPECT_EQ(cMatrix3(), object.GetMatrix());
    object.UpdateMatrix();
    EXPECT_EQ(cMatrix3(), object.GetMatrix());
}

TEST(QVObject, PivotLandsOnThePosition)
{
    cQVPicture object;
    object.SetPivot(10.0f, 20.0f);
    object.SetScale(2.0f, 2.0f);
    // No UpdateMatrix is called, yet the scale shows in the result, so SetPivot or SetPosition
    // must rebuild the matrix. SetScale alone does not, as a later test shows.
    object.SetPosition(100, 100);
    float x, y;
    Map(object.GetMatrix(), 10.0f, 20.0f, x, y);
    EXPECT_EQ(100.0f, x);
    EXPECT_EQ(100.0f, y);
    // One unit right of the pivot lands two units right of the position, because the scale acts
    // about the pivot: (11 - 10) * 2 + 100 = 102.
    Map(object.GetMatrix(), 11.0f, 20.0f, x, y);
    EXPECT_EQ(102.0f, x);
    EXPECT_EQ(100.0f, y);
}

TEST(QVObject, ShearAndRotationOrder)
{
    // Scale, then shear {1, shear y; shear x, 1}, then a quarter turn: (1, 0) -> scale (2, 0)
    // -> shear (2, 2 * 0.5) -> turn (-1, 2).
    cQVPicture object;
    object.SetScale(2.0f, 1.0f);
    object.SetShear(0.0f, 0.5f);
    object.SetAngle(cObjectTransform::kHalfPi);
    float x, y;
    Map(object.GetMatrix(), 1.0f, 0.0f, x, y);
    // A near comparison is needed because the float sine and cosine of kHalfPi are not exactly 1
    // and 0.
    EXPECT_NEAR(-1.0f, x, 1e-6f);
    EXPECT_NEAR(2.0f, y, 1e-6f);
}

TEST(QVObject, SetScaleWaitsForUpdateMatrix)
{
    cQVPicture object;
    object.SetScale(3.0f, 4.0f);
    // SetScale only stores the values. The matrix stays at identity until UpdateMatrix puts 3 and
    // 4 on its diagonal.
    EXPECT_EQ(cMatrix3(), object.GetMatrix());
    object.UpdateMatrix();
    EXPECT_EQ(3.0f, object.GetMatrix().m[0]);
    EXPECT_EQ(4.0f, object.GetMatrix().m[4]);
}

TEST(QVObject, FlipMirrorsThePlacementAndTwiceRestoresIt)
{
    cQVPicture object;
    object.SetPosition(100, 50);
    object.SetShear(0.25f, 0.5f);
    object.SetAngle(1.0f);
    const cObjectTransform before = object.GetTransform();

    // Mirroring in x inside the rectangle 0, 0, 800, 600 sends x to 0 + 800 - 100 = 700 and leaves
    // y alone. It negates scaleX and both shears, and turns the angle into kTwoPi - 1 so that it
    // stays in [0, kTwoPi).
    object.Flip(true, false, 0, 0, 800, 600);
    const cObjectTransform& t = object.GetTransform();
    EXPECT_EQ(700, t.x);
    EXPECT_EQ(50, t.y);
    EXPECT_EQ(-1.0f, t.scaleX);
    EXPECT_EQ(-0.25f, t.shearX);
    EXPECT_EQ(-0.5f, t.shearY);
    EXPECT_EQ(cObjectTransform::kTwoPi - 1.0f, t.angle);

    // A second flip restores x, scaleX and shearX exactly. The angle comes back only within 1e-6,
    // because kTwoPi - (kTwoPi - 1) is rounded in float.
    object.Flip(true, false, 0, 0, 800, 600);
    EXPECT_EQ(before.x, object.GetTransform().x);
    EXPECT_EQ(before.scaleX, object.GetTransform().scaleX);
    EXPECT_EQ(before.shearX, object.GetTransform().shearX);
    EXPECT_NEAR(before.angle, object.GetTransform().angle, 1e-6f);

    // Both directions: the angle stays, the shears change sign twice.
    object.SetTransform(before);
    // The position mirrors on both axes: 10 + 800 - 100 = 710 and 20 + 600 - 50 = 570. scaleY also
    // turns negative.
    object.Flip(true, true, 10, 20, 800, 600);
    EXPECT_EQ(710, object.GetTransform().x);
    EXPECT_EQ(570, object.GetTransform().y);
    EXPECT_EQ(before.angle, object.GetTransform().angle);
    EXPECT_EQ(before.shearX, object.GetTransform().shearX);
    EXPECT_EQ(before.shearY, object.GetTransform().shearY);
    EXPECT_EQ(-1.0f, object.GetTransform().scaleY);
}

TEST(QVObject, BoundsOfATurnedSquareAreTheFloorAndCeilOfItsCorners)
{
    cQVPicture object;
    // The 10 by 10 raster has no pivot set, so it turns about (0, 0). That is why (0, 0) is one of
    // the corners listed below.
    object.GetRaster().Create32(10, 10);
    object.SetAngle(0.78539819f);  // 45 degrees
    cRect bounds;
    // False leaves the style extent out. QVPictureTest shows that true grows the bounds by it.
    object.GetBounds(bounds, false);
    // Corners (0, 0), (7.07, 7.07), (0, 14.14), (-7.07, 7.07); truncation would give {-7, 0, 7, 14}.
    EXPECT_EQ(cRect(-8, 0, 8, 15), bounds);
}

TEST(QVObject, Rotate90MovesThePositionAndWrapsTheAngle)
{
    // Each case starts from position (10, 20). The expected x and y are written as the sums the
    // operation gives. Clockwise, x comes from 800 - 20 + 5 and y from 10 + 5 - 1.
    // Counter-clockwise, x comes from 20 + 1 - 5 and y from 1 + 600 - 10.
    struct
    {
        bool clockwise;
        float angle;
        float expectedAngle;
        int32_t x, y;
    } const cases[] = {
        {true, 0.0f, cObjectTransform::kHalfPi, 780 + 5, 10 + 5 - 1},
        {true, 3.0f * cObjectTransform::kHalfPi, 3.0f * cObjectTransform::kHalfPi + cObjectTransform::kHalfPi -
                                                     cObjectTransform::kTwoPi,
         780 + 5, 10 + 5 - 1},
        {false, 0.0f, cObjectTransform::kTwoPi - cObjectTransform::kHalfPi, 20 + 1 - 5, 1 + 600 - 10},
        {false, cObjectTransform::kHalfPi, 0.0f, 20 + 1 - 5, 1 + 600 - 10},
    };
    // Clockwise adds kHalfPi and counter-clockwise subtracts it. Results at or past kTwoPi, or
    // below 0, wrap back into [0, kTwoPi), as the last two checks require.
    for (const auto& c : cases) {
        cQVPicture object;
        object.SetPosition(10, 20);
        object.SetAngle(c.angle);
        // a = 1, b = 5, c = 800, d = 600.
        object.Rotate90(c.clockwise, 1, 5, 800, 600);
        EXPECT_EQ(c.x, object.GetTransform().x) << c.clockwise << " " << c.angle;
        EXPECT_EQ(c.y, object.GetTransform().y) << c.clockwise << " " << c.angle;
        EXPECT_EQ(c.expectedAngle, object.GetTransform().angle) << c.clockwise << " " << c.angle;
        EXPECT_GE(object.GetTransform().angle, 0.0f);
        EXPECT_LT(object.GetTransform().angle, cObjectTransform::kTwoPi);
    }
}

TEST(QVObject, CopyClonesChildrenUnderTheCopy)
{
    cQVGroup group;
    group.SetName(u"Group");
    // The kept short value must survive Clone, which is checked below.
    group.SetKeptShort(7);
    auto* child = new cQVPicture();
    child->SetPosition(3, 4);
    // InsertChild returns the index where the child landed and sets the child's parent to the
    // group.
    EXPECT_EQ(0, group.InsertChild(0, child));
    EXPECT_EQ(&group, child->GetParent());
    EXPECT_EQ(0, group.InsertChild(0, new cQVPicture()));  // before the first
    // An index past the end is clamped, so the child is appended at index 2.
    EXPECT_EQ(2, group.InsertChild(99, new cQVPicture()));  // past the end appends
    // Inserting at 0 pushed the first child to index 1.
    EXPECT_EQ(child, group.GetChild(1));

    // Clone returns a new object that the caller owns. The unique_ptr deletes it when the test
    // ends.
    std::unique_ptr<cQVObject> copy(group.Clone());
    ASSERT_EQ(3, copy->GetChildCount());
    EXPECT_TRUE(copy->GetName().IsEqual(u"Group"));
    EXPECT_EQ(7, copy->GetKeptShort());
    for (int32_t i = 0; i < 3; ++i) {
        // Each child of the copy is a distinct object whose parent is the copy, not the original
        // group.
        EXPECT_NE(group.GetChild(i), copy->GetChild(i));
        EXPECT_EQ(copy.get(), copy->GetChild(i)->GetParent());
    }
    // m[6] is the x translation, so the cloned child kept its position of 3.
    EXPECT_EQ(3.0f, copy->GetChild(1)->GetMatrix().m[6]);
    // An index one past the last child gives nullptr rather than failing.
    EXPECT_EQ(nullptr, copy->GetChild(3));
}

}  // namespace
