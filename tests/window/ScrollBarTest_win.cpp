// The toolkit's scroll bar: its messages, the notifications of clicks, repeats, drags and the
// wheel, the focus given to the parent, and its picture in the flat look.
#include "window/ScrollBar_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/LookRules.h"
#include "skin/ScrollBarParts_win.h"
#include "skin/Skin_win.h"
#include "skin/SkinProbes_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"

#include <cstdlib>
#include <vector>

namespace
{

using Window::cScrollBar;
using Window::cWindow;

// A window that records the scroll notifications it gets.
class cScrollRecorder : public cWindow
{
public:
    struct cNote
    {
        bool vertical;
        int32_t code;
        int32_t position;
        cWindow* sender;
    };
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override { notes.push_back({false, code, position, sender}); }
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override { notes.push_back({true, code, position, sender}); }
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const cNote& n : notes)
            codes.push_back(n.code);
        return codes;
    }
    std::vector<cNote> notes;
};

LPARAM At(int32_t x, int32_t y)
{
    return MAKELPARAM(x, y);
}

void SetInfo(cScrollBar& bar, int32_t min, int32_t max, uint32_t page, int32_t pos)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    ::SendMessageW(bar.GetHandle(), SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
}

// The bar's part rectangles as the skin computes them for its client area.
void Parts(const cScrollBar& bar, cRect parts[], bool tracking = false)
{
    RECT client{};
    ::GetClientRect(bar.GetHandle(), &client);
    Skin::CalcScrollBarParts(parts, cRect(0, 0, client.right, client.bottom), bar.GetInfo(), tracking,
                             bar.IsVertical());
}

cPoint Centre(const cRect& r)
{
    return cPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class ScrollBarTest : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(target.Create(0, u"", WS_CHILD | WS_VISIBLE, 300, 0, 400, 100, &host, nullptr, nullptr));
    }

    // A bar in the host notifying the recorder: vertical 17 x 200 or horizontal 200 x 17.
    void Make(cScrollBar& bar, bool vertical, int32_t min = 0, int32_t max = 100, uint32_t page = 20, int32_t pos = 0)
    {
        const cRect rect = vertical ? cRect(10, 10, 27, 210) : cRect(40, 10, 240, 27);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : 0), rect, &host, 7));
        bar.SetTarget(&target);
        SetInfo(bar, min, max, page, pos);
    }

    cScrollRecorder target;
};

TEST_F(ScrollBarTest, MessageTable)
{
    cScrollBar bar;
    Make(bar, true);
    const HWND h = bar.GetHandle();
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);

    // SBM_SETSCROLLINFO takes what the mask names without clamping and answers the old position.
    info.fMask = SIF_POS;
    info.nPos = 150;
    EXPECT_EQ(0, ::SendMessageW(h, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(150, ::SendMessageW(h, SBM_GETPOS, 0, 0));
    info.fMask = SIF_PAGE;
    info.nPage = 30;
    info.nPos = 7;
    EXPECT_EQ(150, ::SendMessageW(h, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(150, ::SendMessageW(h, SBM_GETPOS, 0, 0));

    // SBM_SETPOS stops at max - page and at min; the track position follows.
    EXPECT_EQ(150, ::SendMessageW(h, SBM_SETPOS, 200, FALSE));
    EXPECT_EQ(70, ::SendMessageW(h, SBM_GETPOS, 0, 0));
    info.fMask = SIF_TRACKPOS;
    info.nTrackPos = -1;
    EXPECT_TRUE(::SendMessageW(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(70, info.nTrackPos);
    ::SendMessageW(h, SBM_SETPOS, static_cast<WPARAM>(-5), TRUE);
    EXPECT_EQ(0, ::SendMessageW(h, SBM_GETPOS, 0, 0));

    // SBM_GETRANGE answers the position.
    ::SendMessageW(h, SBM_SETPOS, 12, FALSE);
    INT low = -1, high = -1;
    EXPECT_EQ(12, ::SendMessageW(h, SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high)));
    EXPECT_EQ(0, low);
    EXPECT_EQ(100, high);

    // SBM_SETRANGE clamps the position into the new range.
    ::SendMessageW(h, SBM_SETRANGE, 20, 60);
    EXPECT_EQ(20, ::SendMessageW(h, SBM_GETPOS, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(h, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0));

    // SBM_GETSCROLLINFO fills only the masked parts; an empty mask answers false.
    info.fMask = 0;
    EXPECT_FALSE(::SendMessageW(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    info = SCROLLINFO{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nPos = -9;
    EXPECT_TRUE(::SendMessageW(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(20, info.nMin);
    EXPECT_EQ(60, info.nMax);
    EXPECT_EQ(30u, info.nPage);
    EXPECT_EQ(-9, info.nPos);

    // Unchanged values repaint nothing; changed ones with redraw invalidate.
    ::ValidateRect(h, nullptr);
    SetInfo(bar, 20, 60, 30, 20);
    EXPECT_FALSE(::GetUpdateRect(h, nullptr, FALSE));
    SetInfo(bar, 20, 60, 30, 25);
    EXPECT_TRUE(::GetUpdateRect(h, nullptr, FALSE));

    // Nothing was notified by any of these; the bar reports its target.
    EXPECT_TRUE(target.notes.empty());
    EXPECT_EQ(target.GetHandle(), bar.GetScrollTarget());
}

TEST_F(ScrollBarTest, ArrowRepeatsWhileTheCursorStaysOnIt)
{
    cScrollBar bar;
    Make(bar, true);
    cRect parts[Skin::ScrollPartCount];
    Parts(bar, parts);
    const cPoint arrow = Centre(parts[Skin::ScrollSecondArrow]);
    ASSERT_TRUE(UiTest::SetCursorAt(bar.GetHandle(), arrow.x, arrow.y));

    // The repeat is driven by sent ticks only: the real timers would also fire while the cursor
    // moves.
    auto tick = [&](UINT_PTR id) {
        ::SendMessageW(bar.GetHandle(), WM_TIMER, id, 0);
        ::KillTimer(bar.GetHandle(), cScrollBar::kRepeatDelayTimer);
        ::KillTimer(bar.GetHandle(), cScrollBar::kRepeatTimer);
    };
    auto press = [&] {
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(arrow.x, arrow.y));
        ASSERT_TRUE(::KillTimer(bar.GetHandle(), cScrollBar::kRepeatDelayTimer));  // it was set
    };

    press();
    EXPECT_EQ(std::vector<int32_t>({SB_LINEDOWN}), target.Codes());  // one step at once
    EXPECT_EQ(Skin::ScrollSecondArrow, bar.GetPart());
    tick(cScrollBar::kRepeatDelayTimer);
    tick(cScrollBar::kRepeatTimer);
    EXPECT_EQ(std::vector<int32_t>({SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}), target.Codes());

    // Off the arrow the repeat pauses without ending the press.
    ASSERT_TRUE(UiTest::SetCursorAt(bar.GetHandle(), arrow.x, Centre(parts[Skin::ScrollFirstArrow]).y));
    tick(cScrollBar::kRepeatTimer);
    EXPECT_EQ(3u, target.notes.size());
    ASSERT_TRUE(UiTest::SetCursorAt(bar.GetHandle(), arrow.x, arrow.y));
    tick(cScrollBar::kRepeatTimer);
    EXPECT_EQ(4u, target.notes.size());

    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, At(arrow.x, arrow.y));
    EXPECT_EQ(SB_ENDSCROLL, target.notes.back().code);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0, bar.GetPart());
    for (const auto& note : target.notes) {
        EXPECT_TRUE(note.vertical);
        EXPECT_EQ(&bar, note.sender);
    }
    // After the release a stray repeat sends nothing.
    tick(cScrollBar::kRepeatTimer);
    EXPECT_EQ(5u, target.notes.size());

    // A press whose capture another window took stops repeating at the next tick.
    press();
    ::SetCapture(Host());
    tick(cScrollBar::kRepeatDelayTimer);
    tick(cScrollBar::kRepeatTimer);
    EXPECT_EQ(6u, target.notes.size());
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(0, bar.GetPart());
    ::ReleaseCapture();
}

TEST_F(ScrollBarTest, ThumbDragSendsTracksThenPositionThenEnd)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        target.notes.clear();
        cScrollBar bar;
        Make(bar, vertical);
        cRect parts[Skin::ScrollPartCount];
        Parts(bar, parts);
        const cPoint grab = Centre(parts[Skin::ScrollThumb]);
        auto along = [&](int32_t d) { return vertical ? At(grab.x, grab.y + d) : At(grab.x + d, grab.y); };

        ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, along(0));
        EXPECT_TRUE(bar.IsDragging());
        EXPECT_EQ(bar.GetHandle(), ::GetCapture());
        EXPECT_TRUE(target.notes.empty());
        ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, along(20));
        ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, along(20));  // no move: nothing sent
        ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, along(1000));
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, along(1000));

        ASSERT_EQ(std::vector<int32_t>({SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}),
                  target.Codes());
        EXPECT_GT(target.notes[0].position, 0);
        EXPECT_LT(target.notes[0].position, 81);
        // The drag reaches max - page + 1, beyond what SBM_SETPOS allows.
        EXPECT_EQ(81, target.notes[1].position);
        EXPECT_EQ(81, target.notes[2].position);
        EXPECT_EQ(81, bar.GetInfo().nPos);
        EXPECT_EQ(vertical, target.notes[0].vertical);
        EXPECT_FALSE(bar.IsDragging());
        EXPECT_EQ(nullptr, ::GetCapture());
        bar.Destroy();
    }
}

TEST_F(ScrollBarTest, DragWithoutRoomAndWheel)
{
    // A track exactly as long as the system's smallest thumb: the thumb fills it, no room to drag.
    const int32_t length = 2 * ::GetSystemMetrics(SM_CYVSCROLL) + ::GetSystemMetrics(SM_CYVTHUMB);
    cScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, cRect(10, 10, 27, 10 + length), &host, 7));
    bar.SetTarget(&target);
    SetInfo(bar, 0, 100, 20, 30);
    cRect parts[Skin::ScrollPartCount];
    Parts(bar, parts);
    ASSERT_FALSE(parts[Skin::ScrollThumb].IsEmpty());
    ASSERT_EQ(parts[Skin::ScrollTrack].GetHeight(), parts[Skin::ScrollThumb].GetHeight());
    const cPoint grab = Centre(parts[Skin::ScrollThumb]);
    const int32_t before = bar.GetInfo().nPos;
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(grab.x, grab.y));
    ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, At(grab.x, grab.y + 50));
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, At(grab.x, grab.y + 50));
    EXPECT_EQ(before, bar.GetInfo().nPos);
    EXPECT_EQ(std::vector<int32_t>({SB_THUMBPOSITION, SB_ENDSCROLL}), target.Codes());

    // The wheel moves by raw delta, up to max - page + 1, and reports the new position.
    target.notes.clear();
    SetInfo(bar, 0, 1000, 100, 500);
    ::SendMessageW(bar.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(0, 0));
    ::SendMessageW(bar.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), At(0, 0));
    ::SendMessageW(bar.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(0, 0));  // at the end
    ASSERT_EQ(2u, target.notes.size());
    EXPECT_EQ(SB_THUMBPOSITION, target.notes[0].code);
    EXPECT_EQ(620, target.notes[0].position);
    EXPECT_EQ(901, target.notes[1].position);

    // A size box is part 1 everywhere and ignores clicks.
    cScrollBar box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, cRect(100, 100, 117, 117), &host, 0));
    box.SetTarget(&target);
    target.notes.clear();
    EXPECT_EQ(Skin::ScrollTrack, box.HitTest(3, 3));
    ::SendMessageW(box.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(target.notes.empty());
}

TEST_F(ScrollBarTest, NotificationsGoToTheParentWithoutTarget)
{
    // The recorder as the parent, no target set.
    cScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, cRect(0, 0, 100, 17), &target, 0));
    SetInfo(bar, 0, 100, 20, 50);
    EXPECT_EQ(nullptr, bar.GetScrollTarget());
    ::SendMessageW(bar.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(0, 0));
    ASSERT_EQ(1u, target.notes.size());
    EXPECT_FALSE(target.notes[0].vertical);
    EXPECT_EQ(&bar, target.notes[0].sender);
}

TEST_F(ScrollBarTest, DefaultBarFocusesItsParent)
{
    cScrollRecorder parent;
    ASSERT_TRUE(parent.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 250, 200, 300, &host, nullptr, nullptr));
    for (const bool focus : {true, false}) {
        SCOPED_TRACE(focus ? "focusing" : "not focusing");
        Window::cDefaultScrollBar bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, cRect(0, 0, 200, 17), &parent, 0));
        bar.focusParentOnClick = focus;
        SetInfo(bar, 0, 100, 20, 50);
        ::SetFocus(Host());
        ASSERT_EQ(Host(), ::GetFocus());
        // A press on the track's empty part (here a size-box-free bare track is not at hand: the arrow).
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(2, 8));
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, At(2, 8));
        EXPECT_EQ(focus ? parent.GetHandle() : Host(), ::GetFocus());
        EXPECT_EQ(SB_LINEUP, parent.notes.front().code);
        parent.notes.clear();
        bar.Destroy();
    }
}

TEST_F(ScrollBarTest, BarInADialogReachesItsTarget)
{
    Window::cDialog dialog;
    ASSERT_TRUE(dialog.CreateFromTemplate(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 150, 100, &host, -1));
    cScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, cRect(0, 0, 17, 150), &dialog, 3));
    bar.SetTarget(&target);
    SetInfo(bar, 0, 100, 20, 40);

    // The bar's own notification, and the same message reaching the dialog, both end at the target.
    ::SendMessageW(bar.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(0, 0));
    ::SendMessageW(dialog.GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar.GetHandle()));
    ASSERT_EQ(2u, target.notes.size());
    EXPECT_EQ(SB_THUMBPOSITION, target.notes[0].code);
    EXPECT_EQ(0, target.notes[0].position);
    EXPECT_EQ(SB_LINEDOWN, target.notes[1].code);
    for (const auto& note : target.notes) {
        EXPECT_TRUE(note.vertical);
        EXPECT_EQ(&bar, note.sender);
    }
}

// ---- Pictures.

std::string EntryAt(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, const cPoint& p)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, p.x, p.y)));
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

TEST_F(ScrollBarTest, FlatPictureProbes)
{
    const auto palette = UiTest::UseDistinctPalette();
    cScrollBar bar;
    Make(bar, false);
    cRect parts[Skin::ScrollPartCount];
    Parts(bar, parts);
    const cPoint corner(parts[Skin::ScrollFirstArrow].left + 1, parts[Skin::ScrollFirstArrow].top + 1);
    const cPoint thumb = Centre(parts[Skin::ScrollThumb]);

    Painter::cPicture picture = UiTest::RenderClient(bar.GetHandle());
    ASSERT_EQ(200, picture.GetWidth());
    EXPECT_EQ("Face", EntryAt(palette, picture, corner));
    EXPECT_PRED2(Near, Skin::FlatThumbColor(palette.Colors(), false, 0), SkinTest::Rgb(picture, thumb.x, thumb.y));

    // Hot: the mouse over the thumb without a press.
    ASSERT_TRUE(UiTest::SetCursorAt(bar.GetHandle(), thumb.x, thumb.y));
    ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, 0, At(thumb.x, thumb.y));
    EXPECT_EQ(Skin::ScrollThumb, bar.GetPart());
    picture = UiTest::RenderClient(bar.GetHandle());
    EXPECT_PRED2(Near, Skin::FlatThumbColor(palette.Colors(), false, Skin::ScrollThumb),
                 SkinTest::Rgb(picture, thumb.x, thumb.y));

    // Dragged.
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(thumb.x, thumb.y));
    picture = UiTest::RenderClient(bar.GetHandle());
    EXPECT_PRED2(Near, Skin::FlatThumbColor(palette.Colors(), true, Skin::ScrollThumb),
                 SkinTest::Rgb(picture, thumb.x, thumb.y));
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, At(thumb.x, thumb.y));
    // The three thumb colours differ (idle, hot and dragged lighten by different amounts).
    EXPECT_FALSE(Near(Skin::FlatThumbColor(palette.Colors(), false, 0),
                      Skin::FlatThumbColor(palette.Colors(), false, Skin::ScrollThumb)));
    EXPECT_FALSE(Near(Skin::FlatThumbColor(palette.Colors(), true, Skin::ScrollThumb),
                      Skin::FlatThumbColor(palette.Colors(), false, Skin::ScrollThumb)));

    // Leaving clears the hot part.
    ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, 0, At(thumb.x, thumb.y));
    ::SendMessageW(bar.GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(0, bar.GetPart());

    // A held arrow leaves the thumb where the position puts it, though SBM_SETSCROLLINFO moved
    // the position without the track position.
    SetInfo(bar, 0, 100, 20, 60);
    Parts(bar, parts);
    const cPoint moved = Centre(parts[Skin::ScrollThumb]);
    const cPoint arrow = Centre(parts[Skin::ScrollSecondArrow]);
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(arrow.x, arrow.y));
    picture = UiTest::RenderClient(bar.GetHandle());
    EXPECT_EQ("Shadow", EntryAt(palette, picture,
                                cPoint(parts[Skin::ScrollSecondArrow].left + 1, parts[Skin::ScrollSecondArrow].top + 1)));
    EXPECT_NE("DialogBack", EntryAt(palette, picture, moved));
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, At(arrow.x, arrow.y));

    // Without a thumb the arrows keep the background.
    SetInfo(bar, 0, 100, 200, 0);
    picture = UiTest::RenderClient(bar.GetHandle());
    EXPECT_EQ("DialogBack", EntryAt(palette, picture, corner));
}

TEST_F(ScrollBarTest, Gallery)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    // Rows: horizontal then vertical; columns: idle, hot thumb, pressed arrow, dragging, no thumb.
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 5 * 220 + 10, 250);
    for (const bool vertical : {false, true}) {
        for (int32_t state = 0; state < 5; ++state) {
            cScrollBar bar;
            Make(bar, vertical, 0, 100, state == 4 ? 200 : 30, 20);
            cRect parts[Skin::ScrollPartCount];
            Parts(bar, parts);
            const cPoint thumb = Centre(parts[Skin::ScrollThumb]);
            const cPoint arrow = Centre(parts[Skin::ScrollSecondArrow]);
            if (state == 1)
                ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, 0, At(thumb.x, thumb.y));
            if (state == 2)
                ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(arrow.x, arrow.y));
            if (state == 3) {
                ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(thumb.x, thumb.y));
                ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON,
                               vertical ? At(thumb.x, thumb.y + 40) : At(thumb.x + 40, thumb.y));
            }
            const Painter::cPicture picture = UiTest::RenderClient(bar.GetHandle());
            sheet.Place(10 + state * 220, vertical ? 40 : 10, picture);
            ::ReleaseCapture();
            bar.Destroy();
        }
    }
    sheet.Write("scrollbar-states");
}

}  // namespace
