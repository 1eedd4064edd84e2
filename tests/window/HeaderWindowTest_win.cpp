// The column header: title clicks, divider drags, the cursor and presses of a scrolled header, its
// painting probed under the distinct palette, and the gallery sheets in English and Korean.
#include "window/HeaderWindow_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/LanguageText.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using UiTest::cRecordingWindow;
using Window::cHeaderWindow;

constexpr int32_t kHeaderId = 7;
constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 24;

class HeaderWindow : public UiTest::cUiTest
{
protected:
    // A header across the top of the host with the columns Name 100, Size 60 and Type 80.
    void MakeHeader(cHeaderWindow& header)
    {
        ASSERT_TRUE(header.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, &host,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHeaderId)), nullptr));
        header.InsertColumn(0, u"Name", 100, 10);
        header.InsertColumn(1, u"Type", 80, 30);
        header.InsertColumn(1, u"Size", 60, 20);
    }

    std::vector<cRecordingWindow::cRecord> Commands() const { return host.Of(cRecordingWindow::Kind::Command); }
};

LPARAM At(int32_t x, int32_t y)
{
    return MAKELPARAM(x, y);
}

void Press(cHeaderWindow& header, int32_t x, int32_t y)
{
    ::SendMessageW(header.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
}
void MoveTo(cHeaderWindow& header, int32_t x, int32_t y)
{
    ::SendMessageW(header.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
}
void Release(cHeaderWindow& header, int32_t x, int32_t y)
{
    ::SendMessageW(header.GetHandle(), WM_LBUTTONUP, 0, At(x, y));
}

cRect ColumnRect(const cHeaderWindow& header, int32_t index)
{
    cRect rect;
    header.GetColumnRect(&rect, index);
    return rect;
}

TEST_F(HeaderWindow, TitleClicks)
{
    struct Case
    {
        const char* name;
        int32_t pressX, moveX, releaseX;
        bool clicked;
        int32_t column;
    };
    const Case cases[] = {
        {"inside the first", 40, 60, 90, true, 0},
        {"inside the second", 130, 150, 120, true, 1},
        // Out and back in before the release still clicks.
        {"out and back", 200, 300, 200, true, 2},
        {"released outside", 130, 300, 300, false, 1},
        {"released over the next column", 40, 130, 130, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cHeaderWindow header;
        MakeHeader(header);
        host.records.clear();

        Press(header, c.pressX, 10);
        EXPECT_EQ(header.GetHandle(), ::GetCapture());
        EXPECT_TRUE(header.IsPressed());
        MoveTo(header, c.moveX, 10);
        Release(header, c.releaseX, 10);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_FALSE(header.IsTracking());
        EXPECT_EQ(c.column, header.GetTrackedColumn());
        // The pressed flag is what the last move or the press left; the release keeps it.
        EXPECT_EQ(c.moveX >= ColumnRect(header, c.column).left && c.moveX < ColumnRect(header, c.column).right,
                  header.IsPressed());

        const auto commands = Commands();
        if (c.clicked) {
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(kHeaderId, commands[0].id);
            EXPECT_EQ(cHeaderWindow::kColumnClicked, commands[0].code);
            EXPECT_EQ(&header, commands[0].window);
        } else {
            EXPECT_TRUE(commands.empty());
        }
        header.Destroy();
    }
}

TEST_F(HeaderWindow, DividerDraggedPastTheLeftEdge)
{
    cHeaderWindow header;
    MakeHeader(header);
    EXPECT_EQ(240, header.GetTotalWidth());

    // Column 1 (Size) spans 100..160; its divider is at 160. A press there is no title click.
    Press(header, 160, 5);
    EXPECT_EQ(header.GetHandle(), ::GetCapture());
    EXPECT_FALSE(header.IsPressed());
    MoveTo(header, 130, 5);
    // While dragging, the column and those after it follow the live width.
    EXPECT_EQ(cRect(100, 0, 130, kHeight), ColumnRect(header, 1));
    EXPECT_EQ(130, ColumnRect(header, 2).left);
    MoveTo(header, 70, 5);
    EXPECT_EQ(cRect(100, 0, 100, kHeight), ColumnRect(header, 1));
    EXPECT_EQ(100, ColumnRect(header, 2).left);
    Release(header, 70, 5);
    EXPECT_EQ(nullptr, ::GetCapture());

    EXPECT_EQ(0, header.GetColumn(1)->width);
    EXPECT_EQ(cRect(100, 0, 180, kHeight), ColumnRect(header, 2));
    EXPECT_EQ(180, header.GetTotalWidth());
    const auto commands = Commands();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(cHeaderWindow::kColumnResized, commands[0].code);
    EXPECT_EQ(kHeaderId, commands[0].id);

    // The columns now share an edge at 100: a press there drags the later, empty column.
    Press(header, 99, 5);
    Release(header, 125, 5);
    EXPECT_EQ(1, header.GetTrackedColumn());
    EXPECT_EQ(100, header.GetColumn(0)->width);
    EXPECT_EQ(26, header.GetColumn(1)->width);

    // A header without columns is as wide as its client area.
    cHeaderWindow empty;
    ASSERT_TRUE(empty.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 50, 333, 70, &host, nullptr, nullptr));
    EXPECT_EQ(333, empty.GetTotalWidth());
    Press(empty, 10, 5);
    EXPECT_EQ(nullptr, ::GetCapture());
    Release(empty, 10, 5);
    EXPECT_EQ(2u, Commands().size());
}

TEST_F(HeaderWindow, ScrolledHitsAsDrawn)
{
    cHeaderWindow header;
    MakeHeader(header);
    header.horizontalOffset = 40;
    // Drawn: Name -40..60, Size 60..120, Type 120..200.
    HCURSOR sizing = ::LoadCursorW(nullptr, IDC_SIZEWE);
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    struct Case
    {
        int32_t x;
        HCURSOR cursor;
    } cases[] = {{60, sizing}, {119, sizing}, {100, arrow}, {30, arrow}, {200, sizing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ::SetCursor(nullptr);
        ASSERT_TRUE(UiTest::SetCursorAt(header.GetHandle(), c.x, 10));
        EXPECT_EQ(TRUE, ::SendMessageW(header.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(header.GetHandle()),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(c.cursor, ::GetCursor());
    }

    // A press at 90 hits Size as drawn (unscrolled, 90 would be Name).
    Press(header, 90, 10);
    Release(header, 95, 10);
    EXPECT_EQ(1, header.GetTrackedColumn());
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ(cHeaderWindow::kColumnClicked, Commands()[0].code);

    // A drag from the drawn divider at 120 widens Size.
    Press(header, 121, 10);
    Release(header, 141, 10);
    EXPECT_EQ(80, header.GetColumn(1)->width);
}

// The palette entry of a pixel, by name, for readable failures.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return EntryName(EntryOf(palette.Colors(), Rgb(picture, x, y)));
}

// The columns in [left, right) of rows [top, bottom) that hold a pixel of neither background entry.
struct cInk
{
    int32_t left = INT32_MAX;
    int32_t right = INT32_MIN;
    bool faceText = false;
};
cInk InkIn(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, const cRect& area)
{
    cInk ink;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const int32_t entry = EntryOf(palette.Colors(), Rgb(picture, x, y));
            if (entry == cColorSet::Face || entry == cColorSet::Midlight || entry == cColorSet::Shadow)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x + 1);
            ink.faceText = ink.faceText || entry == cColorSet::FaceText;
        }
    return ink;
}

TEST_F(HeaderWindow, PaintedThroughTheSkin)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    const int32_t itemHeight = Window::GetToolkitGlobals().skin->GetItemHeight();
    cHeaderWindow header;
    MakeHeader(header);
    header.horizontalOffset = 10;
    header.GetColumn(2)->text.Assign(u"A long title that cannot fit its column");
    Painter::cPicture picture = UiTest::RenderClient(header.GetHandle());
    ASSERT_EQ(kWidth, picture.GetWidth());
    ASSERT_EQ(kHeight, picture.GetHeight());

    // Face behind the columns and past them; a Shadow line left of each column as drawn.
    EXPECT_EQ("Face", Entry(palette, picture, 300, 12));
    EXPECT_EQ("Face", Entry(palette, picture, 80, 2));
    EXPECT_EQ("Shadow", Entry(palette, picture, 89, 12));
    EXPECT_EQ("Shadow", Entry(palette, picture, 149, 12));
    EXPECT_EQ("Face", Entry(palette, picture, 88, 12));

    // Titles in FaceText, left-aligned inside the inset rectangle (Size: drawn 90..150).
    const cInk size = InkIn(palette, picture, cRect(90, 0, 150, kHeight));
    EXPECT_TRUE(size.faceText);
    EXPECT_GE(size.left, 92);
    EXPECT_LE(size.left, 94);
    // The long title reaches into the last ItemHeight of its text rectangle, cut with an ellipsis.
    const cRect type(150, 0, 230, kHeight);
    const cRect sortRoom(type.right - 2 - itemHeight, 2, type.right - itemHeight + itemHeight / 4, kHeight - 2);
    // Where the ellipsis ends depends on the face's advances: it ends inside the last ItemHeight, short of the inset.
    EXPECT_GT(InkIn(palette, picture, type).right, type.right - itemHeight) << InkIn(palette, picture, type).right;
    EXPECT_LE(InkIn(palette, picture, type).right, type.right - 2);

    // Sorted, the column leaves ItemHeight free for the arrow, which is drawn there.
    header.sortColumn = 2;
    header.GetColumn(2)->sortState = 2;
    picture = UiTest::RenderClient(header.GetHandle());
    EXPECT_EQ(INT32_MIN, InkIn(palette, picture, sortRoom).right);
    const cRect arrow(type.right - itemHeight + itemHeight / 4, itemHeight / 4, type.right - itemHeight / 4,
                      kHeight - itemHeight / 4);
    EXPECT_TRUE(InkIn(palette, picture, arrow).faceText);
    // The sort state of a column that is not the sort column makes no room.
    header.sortColumn = 0;
    picture = UiTest::RenderClient(header.GetHandle());
    EXPECT_GT(InkIn(palette, picture, type).right, type.right - itemHeight);

    // Format 4 centres the title: as much room on its left as on its right.
    header.GetColumn(0)->format = 4;
    picture = UiTest::RenderClient(header.GetHandle());
    const cInk centred = InkIn(palette, picture, cRect(0, 0, 88, kHeight));
    const int32_t leftRoom = centred.left - (-10 + 2);
    const int32_t rightRoom = (90 - 2) - centred.right;
    EXPECT_GT(leftRoom, 10);
    EXPECT_NEAR(leftRoom, rightRoom, 2);

    // A press on Size fills it with Midlight while the pointer is over it, Face when it leaves.
    Press(header, 120, 12);
    picture = UiTest::RenderClient(header.GetHandle());
    EXPECT_EQ("Midlight", Entry(palette, picture, 146, 3));
    EXPECT_EQ("Face", Entry(palette, picture, 80, 3));
    MoveTo(header, 350, 12);
    picture = UiTest::RenderClient(header.GetHandle());
    EXPECT_EQ("Face", Entry(palette, picture, 146, 3));
    Release(header, 350, 12);
}

// Three columns from the language table: plain with Size sorted, Name pressed, and scrolled.
void WriteGallery(cRecordingWindow& host, const wchar_t* table, const char* name)
{
    const std::u16string text = UiTest::LoadLanguageTable(table);
    ASSERT_FALSE(text.empty());
    UiTest::cLanguageScope language = UiTest::UseLanguage(text.c_str());
    const int32_t height = Window::GetToolkitGlobals().skin->GetItemHeight() + 8;
    struct Sample
    {
        const char16_t* label;
        bool pressed;
        int32_t offset;
    } samples[] = {
        {u"Size sorted ascending", false, 0},
        {u"Name pressed, Type sorted descending", true, 0},
        {u"scrolled by 12", false, 12},
    };
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 300, 3 * (height + 30) + 10);
    int32_t y = 10;
    for (const Sample& sample : samples) {
        cHeaderWindow header;
        ASSERT_TRUE(header.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 280, height, &host, nullptr, nullptr));
        header.InsertColumn(0, Window::LanguageText(IDS_NAME), 120, 0);
        header.InsertColumn(1, Window::LanguageText(IDS_SIZE), 70, 1);
        header.InsertColumn(2, Window::LanguageText(IDS_TYPE), 70, 2);
        if (sample.pressed) {
            header.sortColumn = 2;
            header.GetColumn(2)->sortState = 2;
            Press(header, 30, height / 2);
        } else {
            header.sortColumn = 1;
            header.GetColumn(1)->sortState = 1;
        }
        header.horizontalOffset = sample.offset;
        sheet.Label(10, y, sample.label, 280);
        sheet.Place(10, y + 18, UiTest::RenderClient(header.GetHandle()));
        if (sample.pressed)
            Release(header, 30, height / 2);
        header.Destroy();
        y += height + 30;
    }
    sheet.Write(name);
}

TEST_F(HeaderWindow, Gallery)
{
    if (!PainterTest::DumpDirSet())
        GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
    WriteGallery(host, L"ENGLISH", "header-en");
    WriteGallery(host, L"\xD55C\xAD6D\xC5B4", "header-ko");
}

}  // namespace
