#include "tools/WizardBitmaps.h"

#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace KwTool
{

namespace
{

// The strips: resource id, frame side and frame count.
constexpr int32_t kMenuGlyphsId = IDB_MENU_GLYPHS, kMenuGlyphSide = 24, kMenuGlyphCount = 6;
constexpr int32_t kPageIconsId = IDB_PAGE_ICONS, kPageIconSide = 80;
constexpr int32_t kMenuButtonId = IDB_MENU_BUTTON, kMenuButtonSide = 25, kMenuButtonCount = 2;
constexpr int32_t kStepPicturesId = IDB_STEP_PICTURES, kStepPictureSide = 50;
constexpr int32_t kStepCount = 9;

constexpr float kPi = 3.14159265f;

// A shape in a unit square (y grows downward): closed polygons filled by the non-zero rule. Solid parts turn one
// way and holes the other, whatever order their points were given in.
class cShape
{
public:
    using cPoints = std::vector<std::pair<float, float>>;

    cShape& Solid(cPoints points) { return Add(std::move(points), false); }
    cShape& Hole(cPoints points) { return Add(std::move(points), true); }
    cShape& Rect(float l, float t, float r, float b, bool hole = false)
    {
        return Add({{l, t}, {r, t}, {r, b}, {l, b}}, hole);
    }
    cShape& Circle(float cx, float cy, float radius, bool hole = false)
    {
        return Add(Arc(cx, cy, radius, 0.0f, 360.0f), hole);
    }
    // A band between two radii from one angle to another (degrees, clockwise on the screen).
    cShape& Ring(float cx, float cy, float inner, float outer, float from, float to)
    {
        cPoints points = Arc(cx, cy, outer, from, to);
        cPoints back = Arc(cx, cy, inner, from, to);
        points.insert(points.end(), back.rbegin(), back.rend());
        return Add(std::move(points), false);
    }

    // Fills the shape in colour over the square of that side at (left, top).
    void Draw(Painter::cPicture& picture, float left, float top, float side, uint32_t colour) const
    {
        DrawIn(picture, left, top, side, side, colour);
    }
    // Fills the shape in colour over the rectangle of that size at (left, top).
    void DrawIn(Painter::cPicture& picture, float left, float top, float width, float height, uint32_t colour) const
    {
        Outline::cPolygonList list;
        for (const cPoints& part : m_parts) {
            Outline::cPolygon2f& polygon = list.AddNew();
            for (const auto& [x, y] : part)
                polygon.points.emplace_back(left + x * width, top + y * height);
            polygon.closed = true;
        }
        Painter::cRenderContext context(&picture);
        context.antiAlias = true;
        Painter::cSolidFill fill;
        fill.colour = colour;
        fill.nonZero = true;
        context.FillPolygons(list, &fill, nullptr);
    }

private:
    static cPoints Arc(float cx, float cy, float radius, float from, float to)
    {
        cPoints points;
        const int32_t steps = std::max(2, static_cast<int32_t>(std::fabs(to - from) / 10.0f));
        for (int32_t i = 0; i <= steps; ++i) {
            const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
            points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
        }
        if (std::fabs(to - from) >= 360.0f)
            points.pop_back();
        return points;
    }

public:
    // The shape with every point moved by the function (turns and mirrors of the unit square).
    template <typename cMove>
    cShape Transformed(cMove move) const
    {
        cShape shape;
        for (const cPoints& part : m_parts) {
            cPoints points;
            for (const auto& [x, y] : part)
                points.push_back(move(x, y));
            shape.m_parts.push_back(std::move(points));
        }
        return shape;
    }

private:
    cShape& Add(cPoints points, bool hole)
    {
        // Twice the signed area: positive turns clockwise on the screen.
        float area = 0.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& [x0, y0] = points[i];
            const auto& [x1, y1] = points[(i + 1) % points.size()];
            area += x0 * y1 - x1 * y0;
        }
        if ((area < 0.0f) != hole)
            std::reverse(points.begin(), points.end());
        m_parts.push_back(std::move(points));
        return *this;
    }

    std::vector<cPoints> m_parts;
};

// A folder lying flat; with an arrow pointing down into it cut out.
cShape Folder(bool arrow)
{
    cShape shape;
    shape.Solid({{0.12f, 0.24f}, {0.38f, 0.24f}, {0.45f, 0.32f}, {0.88f, 0.32f}, {0.88f, 0.82f}, {0.12f, 0.82f}});
    if (arrow)
        shape.Hole({{0.45f, 0.40f}, {0.55f, 0.40f}, {0.55f, 0.56f}, {0.64f, 0.56f}, {0.50f, 0.72f}, {0.36f, 0.56f},
                    {0.45f, 0.56f}});
    return shape;
}

// Three quarters of a circle turning clockwise, ending in an arrowhead at the top.
cShape TurnArrow()
{
    cShape shape;
    shape.Ring(0.5f, 0.52f, 0.20f, 0.32f, 0.0f, 270.0f);
    shape.Solid({{0.42f, 0.06f}, {0.66f, 0.20f}, {0.42f, 0.34f}});
    return shape;
}

// The nine steps, in page-table order.
cShape StepShape(int32_t step)
{
    cShape shape;
    switch (step) {
    case 0:  // add files: a sheet with a folded corner and a plus cut out
        shape.Solid({{0.24f, 0.14f}, {0.58f, 0.14f}, {0.74f, 0.30f}, {0.74f, 0.84f}, {0.24f, 0.84f}});
        shape.Hole({{0.45f, 0.40f}, {0.53f, 0.40f}, {0.53f, 0.52f}, {0.65f, 0.52f}, {0.65f, 0.60f}, {0.53f, 0.60f},
                    {0.53f, 0.72f}, {0.45f, 0.72f}, {0.45f, 0.60f}, {0.33f, 0.60f}, {0.33f, 0.52f}, {0.45f, 0.52f}});
        break;
    case 1:  // resize: a frame, a small square in its corner and an arrow out of it
        shape.Rect(0.14f, 0.14f, 0.86f, 0.86f).Rect(0.22f, 0.22f, 0.78f, 0.78f, true);
        shape.Rect(0.22f, 0.50f, 0.50f, 0.78f);
        shape.Solid({{0.54f, 0.40f}, {0.60f, 0.46f}, {0.70f, 0.36f}, {0.70f, 0.44f}, {0.76f, 0.44f}, {0.76f, 0.26f},
                     {0.58f, 0.26f}, {0.58f, 0.32f}, {0.66f, 0.32f}});
        break;
    case 2:  // rotate
        shape = TurnArrow();
        break;
    case 3:  // filter: a funnel
        shape.Solid({{0.16f, 0.20f}, {0.84f, 0.20f}, {0.57f, 0.50f}, {0.57f, 0.82f}, {0.43f, 0.74f}, {0.43f, 0.50f}});
        break;
    case 4: {  // watermark: a drop
        cShape::cPoints drop{{0.5f, 0.12f}};
        for (int32_t degrees = -30; degrees <= 210; degrees += 10) {
            const float a = static_cast<float>(degrees) * kPi / 180.0f;
            drop.emplace_back(0.5f + 0.24f * std::cos(a), 0.60f + 0.24f * std::sin(a));
        }
        shape.Solid(std::move(drop));
        break;
    }
    case 5:  // crop: two corner marks crossing
        shape.Rect(0.28f, 0.12f, 0.38f, 0.72f).Rect(0.28f, 0.62f, 0.88f, 0.72f);
        shape.Rect(0.12f, 0.28f, 0.72f, 0.38f).Rect(0.62f, 0.28f, 0.72f, 0.88f);
        break;
    case 6:  // rename: lines of text and a text cursor
        shape.Rect(0.14f, 0.26f, 0.58f, 0.34f).Rect(0.14f, 0.46f, 0.48f, 0.54f).Rect(0.14f, 0.66f, 0.56f, 0.74f);
        shape.Rect(0.71f, 0.18f, 0.79f, 0.82f).Rect(0.63f, 0.18f, 0.87f, 0.24f).Rect(0.63f, 0.76f, 0.87f, 0.82f);
        break;
    case 7:  // output: a folder taking a file
        shape = Folder(true);
        break;
    default:  // convert: the start sign
        shape.Solid({{0.30f, 0.18f}, {0.80f, 0.50f}, {0.30f, 0.82f}});
        break;
    }
    return shape;
}

// The menu bar's glyphs: open, save, reset, home, options, help.
cShape MenuGlyph(int32_t index)
{
    cShape shape;
    switch (index) {
    case 0:  // open
        shape = Folder(false);
        break;
    case 1:  // save: a disk with its shutter and label cut out
        shape.Solid({{0.14f, 0.14f}, {0.72f, 0.14f}, {0.86f, 0.28f}, {0.86f, 0.86f}, {0.14f, 0.86f}});
        shape.Rect(0.30f, 0.14f, 0.64f, 0.38f, true).Rect(0.26f, 0.54f, 0.74f, 0.78f, true);
        break;
    case 2:  // reset
        shape = TurnArrow();
        break;
    case 3:  // home: a house with its door cut out
        shape.Solid({{0.50f, 0.10f}, {0.92f, 0.50f}, {0.08f, 0.50f}});
        shape.Rect(0.22f, 0.44f, 0.78f, 0.88f).Rect(0.42f, 0.60f, 0.58f, 0.88f, true);
        break;
    case 4: {  // options: a gear
        cShape::cPoints gear;
        for (int32_t tooth = 0; tooth < 8; ++tooth) {
            const float base = static_cast<float>(tooth) * 45.0f;
            for (const auto& [offset, radius] : {std::pair{-22.5f, 0.30f}, {-12.0f, 0.30f}, {-8.0f, 0.44f},
                                                 {8.0f, 0.44f}, {12.0f, 0.30f}}) {
                const float a = (base + offset) * kPi / 180.0f;
                gear.emplace_back(0.5f + radius * std::cos(a), 0.5f + radius * std::sin(a));
            }
        }
        shape.Solid(std::move(gear)).Circle(0.5f, 0.5f, 0.13f, true);
        break;
    }
    default:  // help: a question mark
        shape.Ring(0.5f, 0.34f, 0.11f, 0.22f, 170.0f, 420.0f);
        shape.Rect(0.44f, 0.50f, 0.56f, 0.66f);
        shape.Circle(0.5f, 0.82f, 0.07f);
        break;
    }
    return shape;
}

// The menu button's two glyphs: the menu's three bars; the bars with an arrow pointing left.
cShape MenuButtonGlyph(int32_t index)
{
    cShape shape;
    if (index == 0) {
        shape.Rect(0.16f, 0.22f, 0.84f, 0.32f).Rect(0.16f, 0.45f, 0.84f, 0.55f).Rect(0.16f, 0.68f, 0.84f, 0.78f);
    } else {
        shape.Rect(0.42f, 0.22f, 0.86f, 0.32f).Rect(0.42f, 0.45f, 0.86f, 0.55f).Rect(0.42f, 0.68f, 0.86f, 0.78f);
        shape.Solid({{0.34f, 0.28f}, {0.34f, 0.72f}, {0.12f, 0.50f}});
    }
    return shape;
}

// A strip of glyphs: the shapes in alpha, the colour channels 0, so that a button tints them.
template <typename cMake>
Painter::cPicture GlyphStrip(int32_t side, int32_t count, cMake make)
{
    Painter::cPicture picture;
    picture.Create32(side * count, side);
    picture.Fill(0);
    for (int32_t i = 0; i < count; ++i)
        make(i).Draw(picture, static_cast<float>(i * side), 0.0f, static_cast<float>(side), 0xFF000000);
    return picture;
}

// A strip of opaque tiles, one per step: the caption colour lightening downward inside a frame of its dark tone,
// with the step's shape in white.
Painter::cPicture TileStrip(int32_t side)
{
    const uint32_t from = 0xFF4682B4, to = 0xFF7D9AB4, frame = 0xFF23405A;
    Painter::cPicture picture;
    picture.Create32(side * kStepCount, side);
    picture.Fill(frame);
    for (int32_t i = 0; i < kStepCount; ++i) {
        const int32_t left = i * side;
        picture.GradientRect(true, from, to, cRect(left + 1, 1, left + side - 1, side - 1));
        const float inset = static_cast<float>(side) * 0.1f;
        StepShape(i).Draw(picture, static_cast<float>(left) + inset, inset, static_cast<float>(side) - 2 * inset,
                          0xFFFFFFFF);
    }
    return picture;
}

// The explanatory pictures of the resize and rotate pages: opaque white panels in a frame of the dark caption tone.
constexpr int32_t kResizeWidth = 468, kResizeHeight = 251;
constexpr int32_t kRotateId = IDB_ROTATE, kRotateWidth = 419, kRotateHeight = 288;
constexpr uint32_t kPanel = 0xFFFFFFFF, kLine = 0xFF23405A, kCaption = 0xFF4682B4, kLight = 0xFFB9CCE0;

Painter::cPicture Panel(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    picture.Fill(kLine);
    picture.FillRect(cRect(1, 1, width - 1, height - 1), kPanel);
    return picture;
}

// A picture card: a light face in a frame, a hill and a sun, over the rectangle.
void Card(Painter::cPicture& picture, int32_t left, int32_t top, int32_t width, int32_t height)
{
    picture.FillRect(cRect(left, top, left + width, top + height), kLine);
    picture.FillRect(cRect(left + 2, top + 2, left + width - 2, top + height - 2), kLight);
    cShape scenery;
    scenery.Solid({{0.04f, 0.96f}, {0.38f, 0.45f}, {0.62f, 0.75f}, {0.76f, 0.58f}, {0.96f, 0.96f}});
    scenery.Circle(0.78f, 0.28f, 0.10f);
    scenery.DrawIn(picture, float(left + 2), float(top + 2), float(width - 4), float(height - 4), kCaption);
}

// A measure along one side: a bar of the caption colour with an arrowhead at each end, horizontal from x1 to x2 at
// y, or vertical from y1 to y2 at x.
void Measure(Painter::cPicture& picture, bool horizontal, int32_t from, int32_t to, int32_t at)
{
    const float a = float(from), b = float(to), c = float(at);
    cShape shape;
    if (horizontal) {
        shape.Solid({{a + 8, c - 2}, {b - 8, c - 2}, {b - 8, c + 2}, {a + 8, c + 2}});
        shape.Solid({{a, c}, {a + 10, c - 7}, {a + 10, c + 7}}).Solid({{b, c}, {b - 10, c + 7}, {b - 10, c - 7}});
    } else {
        shape.Solid({{c - 2, a + 8}, {c + 2, a + 8}, {c + 2, b - 8}, {c - 2, b - 8}});
        shape.Solid({{c, a}, {c + 7, a + 10}, {c - 7, a + 10}}).Solid({{c, b}, {c - 7, b - 10}, {c + 7, b - 10}});
    }
    shape.DrawIn(picture, 0.0f, 0.0f, 1.0f, 1.0f, 0xFF000000 | kCaption);
}

// An arrow pointing right from (x, y), length long.
void Arrow(Painter::cPicture& picture, int32_t x, int32_t y, int32_t length)
{
    const float l = float(x), r = float(x + length), c = float(y);
    cShape shape;
    shape.Solid({{l, c - 6}, {r - 16, c - 6}, {r - 16, c - 16}, {r, c}, {r - 16, c + 16}, {r - 16, c + 6}, {l, c + 6}});
    shape.DrawIn(picture, 0.0f, 0.0f, 1.0f, 1.0f, kLine);
}

// One resize mode: the picture before on the left, an arrow, the picture after on the right with a measure on each
// side the mode sets. The two side modes show a wide and a tall picture each.
Painter::cPicture ResizeDiagram(int32_t mode)
{
    Painter::cPicture picture = Panel(kResizeWidth, kResizeHeight);
    Arrow(picture, 212, 125, 44);
    if (mode <= 3) {
        Card(picture, 30, 65, 160, 120);
        switch (mode) {
        case 0:
            Card(picture, 278, 65, 160, 120);
            break;
        case 1:
            Card(picture, 298, 88, 120, 90);
            Measure(picture, true, 298, 418, 70);
            break;
        case 2:
            Card(picture, 298, 73, 140, 105);
            Measure(picture, false, 73, 178, 282);
            break;
        default:
            Card(picture, 298, 88, 140, 80);
            Measure(picture, true, 298, 438, 70);
            Measure(picture, false, 88, 168, 282);
            break;
        }
        return picture;
    }
    Card(picture, 40, 25, 132, 88);
    Card(picture, 76, 130, 64, 96);
    const bool longer = mode == 4;
    Card(picture, 318, 40, 99, 66);
    Measure(picture, longer, longer ? 318 : 40, longer ? 417 : 106, longer ? 24 : 302);
    Card(picture, 342, 140, 48, 72);
    Measure(picture, !longer, longer ? 140 : 342, longer ? 212 : 390, longer ? 326 : 124);
    return picture;
}

// A turned letter F: shows every turn and mirror.
cShape Letter()
{
    cShape shape;
    shape.Rect(0.30f, 0.15f, 0.42f, 0.85f).Rect(0.42f, 0.15f, 0.72f, 0.27f).Rect(0.42f, 0.45f, 0.62f, 0.56f);
    return shape;
}

// The rotate page's picture: in two rows of three, the letter as it comes, turned -90, +90 and 180 degrees, flipped
// top to bottom and left to right, each on a card.
Painter::cPicture RotateDiagram()
{
    Painter::cPicture picture = Panel(kRotateWidth, kRotateHeight);
    using cMove = std::pair<float, float> (*)(float, float);
    const cMove moves[6] = {
        [](float x, float y) { return std::pair{x, y}; },
        [](float x, float y) { return std::pair{y, 1.0f - x}; },
        [](float x, float y) { return std::pair{1.0f - y, x}; },
        [](float x, float y) { return std::pair{1.0f - x, 1.0f - y}; },
        [](float x, float y) { return std::pair{x, 1.0f - y}; },
        [](float x, float y) { return std::pair{1.0f - x, y}; },
    };
    const int32_t cellWidth = kRotateWidth / 3, cellHeight = kRotateHeight / 2, side = 104;
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t left = (i % 3) * cellWidth + (cellWidth - side) / 2;
        const int32_t top = (i / 3) * cellHeight + (cellHeight - side) / 2;
        picture.FillRect(cRect(left, top, left + side, top + side), kLine);
        picture.FillRect(cRect(left + 2, top + 2, left + side - 2, top + side - 2), kLight);
        Letter().Transformed(moves[i]).Draw(picture, float(left + 2), float(top + 2), float(side - 4), kCaption);
    }
    return picture;
}

}  // namespace

void AppendWizardBitmaps(std::vector<Skin::cGeneratedBitmap>& bitmaps)
{
    bitmaps.push_back({kMenuGlyphsId, "MenuButtons157.bmp",
                       Skin::EncodeBitmapFile(GlyphStrip(kMenuGlyphSide, kMenuGlyphCount, MenuGlyph))});
    bitmaps.push_back({kPageIconsId, "PageIcons191.bmp", Skin::EncodeBitmapFile(TileStrip(kPageIconSide))});
    bitmaps.push_back({kMenuButtonId, "MenuButton194.bmp",
                       Skin::EncodeBitmapFile(GlyphStrip(kMenuButtonSide, kMenuButtonCount, MenuButtonGlyph))});
    bitmaps.push_back({kStepPicturesId, "Steps196.bmp", Skin::EncodeBitmapFile(TileStrip(kStepPictureSide))});
    // The resize page's mode pictures, by resize mode.
    const struct {
        int32_t id;
        const char* file;
    } modes[6] = {{IDB_RESIZE_KEEP, "ResizeKeep225.bmp"},     {IDB_RESIZE_WIDTH, "ResizeWidth207.bmp"},
                  {IDB_RESIZE_HEIGHT, "ResizeHeight212.bmp"}, {IDB_RESIZE_BOTH, "ResizeBoth216.bmp"},
                  {IDB_RESIZE_LONGER, "ResizeLonger219.bmp"}, {IDB_RESIZE_SHORTER, "ResizeShorter221.bmp"}};
    for (int32_t mode = 0; mode < 6; ++mode)
        bitmaps.push_back({modes[mode].id, modes[mode].file, Skin::EncodeBitmapFile(ResizeDiagram(mode))});
    bitmaps.push_back({kRotateId, "Rotate223.bmp", Skin::EncodeBitmapFile(RotateDiagram())});
}

}  // namespace KwTool
