// Radio marks read as chosen only when they are checked, in every look and palette: drawn as a radio button draws
// them and on a DC, enabled and disabled, an unchecked mark is an empty circle (a disabled one in the face colour)
// and a checked one shows its dot.
#include "skin/FlatSkin_win.h"
#include "skin/RoundSkin_win.h"
#include "skin/Skin_win.h"

#include "SkinProbes_win.h"
#include "painter/PictureDC_win.h"
#include "skin/DrawState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace RadioStatesTest_win {

using Skin::cColorSet;
using Skin::cDrawState;
using SkinTest::Rgb;

namespace
{

constexpr uint32_t kBack = 0xFFFFFFFF;
// Two colours a reader tells apart at a glance differ by more than this in some channel; gradients and the
// anti-aliased edge stay within the smaller tolerance of their colour.
constexpr int32_t kDistinct = 16;
constexpr int32_t kSame = 8;

int32_t Difference(uint32_t a, uint32_t b)
{
    int32_t most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)));
    return most;
}

std::string Hex(uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%06x", colour & 0xFFFFFF);
    return text;
}

// The pixels that tell what a mark shows: its centre, the fill between the circle and where a dot would be (on the
// centre row, so that a vertical gradient gives the centre's colour), and the darkest pixel across its left edge.
struct cMarkPixels {
    uint32_t centre = 0, fill = 0, edge = 0;
};

cMarkPixels Read(const Painter::cPicture& picture, const cRect& mark)
{
    const int32_t cx = (mark.left + mark.right) / 2, cy = (mark.top + mark.bottom) / 2;
    cMarkPixels pixels;
    pixels.centre = Rgb(picture, cx, cy);
    pixels.fill = Rgb(picture, mark.left + 2, cy);
    pixels.edge = kBack;
    for (int32_t x = mark.left; x < mark.left + 2; ++x) {
        const uint32_t p = Rgb(picture, x, cy);
        if (Difference(p, kBack) > Difference(pixels.edge, kBack))
            pixels.edge = p;
    }
    return pixels;
}

enum class cPath { Button, MarkOnDC };

// One radio in the given state, unchecked or checked, drawn the way the path draws it; the mark's rectangle comes
// back in mark.
cMarkPixels DrawRadio(Skin::cSkin& skin, cPath path, int32_t state, int32_t checked, cRect& mark)
{
    GDI::cPictureDC pic;
    const int32_t height = skin.GetItemHeight() + 4;
    EXPECT_TRUE(pic.Create(120, height));
    pic.GetBuffer().Fill(kBack);
    const cRect r(0, 0, 120, height);
    // The button's mark: at its left, vertically centred, ItemHeight - 3 square.
    const int32_t side = std::min(r.GetHeight(), skin.GetItemHeight() - 3);
    const int32_t top = (r.top + r.bottom) / 2 - side / 2;
    mark = cRect(r.left, top, r.left + side, top + side);
    if (path == cPath::Button) {
        cDrawState drawState;
        drawState.state = state;
        Container::cWideString text;
        text.Assign(u"Radio");
        skin.DrawButton(pic, r, BS_AUTORADIOBUTTON, state != cDrawState::Disabled, false, text, nullptr, checked,
                        drawState, nullptr, false, false);
    } else {
        skin.DrawRadioMarkDC(pic, mark, state, checked);
    }
    return Read(pic.GetBuffer(), mark);
}

struct cLook {
    const char* name;
    std::unique_ptr<Skin::cSkin> (*make)();
};

const cLook kLooks[] = {
    {"base", [] { return std::make_unique<Skin::cSkin>(); }},
    {"round", []() -> std::unique_ptr<Skin::cSkin> { return std::make_unique<Skin::cRoundSkin>(); }},
    {"flat", []() -> std::unique_ptr<Skin::cSkin> { return std::make_unique<Skin::cFlatSkin>(); }},
};

struct cPalette {
    const char* name;
    bool system;
    Skin::cBaseColors base;
};

const cPalette kPalettes[] = {
    {"default", false, Skin::cBaseColors()},
    {"dark", false, {0xFF3C3C3C, 0xFF2A2A2A, 0xFF806634, 0xFF0066CC}},
    {"system", true, Skin::cBaseColors()},
};

}  // namespace

TEST(RadioStates, OnlyACheckedRadioShowsADotAndADisabledOneIsAnEmptyCircleInTheFaceColour)
{
    for (const cLook& look : kLooks) {
        for (const cPalette& palette : kPalettes) {
            std::unique_ptr<Skin::cSkin> skin = look.make();
            Skin::cColorSet colours;
            colours.Derive(palette.base);
            skin->ApplySettings(palette.system ? nullptr : &colours);
            ASSERT_GT(skin->GetItemHeight(), 8);
            const uint32_t face = skin->Color(cColorSet::Face);
            for (cPath path : {cPath::Button, cPath::MarkOnDC}) {
                for (int32_t state : {int32_t(cDrawState::Normal), int32_t(cDrawState::Disabled)}) {
                    SCOPED_TRACE(testing::Message() << look.name << " look, " << palette.name << " palette, "
                                                    << (path == cPath::Button ? "button" : "mark on a DC")
                                                    << ", state " << state);
                    cRect mark;
                    const cMarkPixels empty = DrawRadio(*skin, path, state, 0, mark);
                    const cMarkPixels chosen = DrawRadio(*skin, path, state, 1, mark);
                    // Unchecked: no dot, and the circle shows against its fill.
                    EXPECT_LE(Difference(empty.centre, empty.fill), kSame)
                        << "unchecked centre " << Hex(empty.centre) << " against its fill " << Hex(empty.fill);
                    EXPECT_GT(Difference(empty.edge, empty.fill), kDistinct)
                        << "circle " << Hex(empty.edge) << " on its fill " << Hex(empty.fill);
                    // Checked: the dot shows against what the unchecked mark has there.
                    EXPECT_GT(Difference(chosen.centre, empty.centre), kDistinct)
                        << "checked centre " << Hex(chosen.centre) << " against unchecked " << Hex(empty.centre);
                    if (state == cDrawState::Disabled) {
                        // Disabled: an empty circle in the face colour, like a disabled check box, never a
                        // filled disc.
                        EXPECT_LE(Difference(empty.centre, face), kSame)
                            << "disabled unchecked centre " << Hex(empty.centre) << " against Face " << Hex(face);
                    }
                }
            }
        }
    }
}

}  // namespace RadioStatesTest_win
