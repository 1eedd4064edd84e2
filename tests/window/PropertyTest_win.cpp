// Property rows and the property tree: rows stacking on a property panel and starting at the top of
// a plain dialog, their language texts, both SetRect layouts on real windows; the tree's panels
// placed under captions, folded by the expander and by a double click on the caption text, the
// check box telling the panel, Return and Escape leaving the tree; pixel probes of the painted
// tree; the galleries of the rows and of the tree.
#include "window/Property_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/Picture.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/Dialog_win.h"
#include "window/PropertyPanel_win.h"
#include "window/PropertyTreePanel_win.h"
#include "window/PropertyTree_win.h"
#include "window/Slider_win.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Skin::cColorSet;
using Window::cButtonProperty;
using Window::cNumberProperty;
using Window::cPropertyTree;
using Window::cWindow;
using Window::PropertyHit;

constexpr int32_t kBoxId = 41;

using UiTest::English;
using UiTest::Korean;

std::u16string TextOf(HWND window)
{
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

cRect RectIn(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return cRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool Visible(HWND window)
{
    return (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A panel that records its check-box changes.
class cTestPanel : public Window::cPropertyPanel
{
public:
    void OnCheckChanged(bool checked) override { changes.push_back(checked); }
    std::vector<bool> changes;
};

int32_t ItemHeight()
{
    return Window::GetToolkitGlobals().skin->GetItemHeight();
}

class PropertyRowWindows : public UiTest::cUiTest
{};

TEST_F(PropertyRowWindows, StackOnAPanelAndSkipHiddenRows)
{
    auto language = UiTest::UseLanguage(English().c_str());
    cTestPanel panel;
    panel.flags = Window::PanelHasCaption | Window::PanelListed;
    ASSERT_TRUE(panel.Create(0, u"Panel", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, &host, nullptr, nullptr));
    const int32_t height = ItemHeight() + 4;

    cNumberProperty first, unlabelled;
    ASSERT_TRUE(first.Create(IDC_FONT, kBoxId, &panel));
    ASSERT_TRUE(unlabelled.Create(0, kBoxId + 1, &panel));
    EXPECT_EQ(height, first.rowHeight);
    EXPECT_EQ(&panel, first.owner);

    // The label: a right-aligned static in part 0 with the id's caption and the id as control id.
    HWND label = first.GetLabel().GetHandle();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(IDC_FONT, ::GetDlgCtrlID(label));
    EXPECT_EQ(u"&Font:", TextOf(label));
    EXPECT_EQ(uint32_t(SS_RIGHT), ::GetWindowLongPtrW(label, GWL_STYLE) & 0x1F);
    EXPECT_EQ(0, RectIn(label).left);
    EXPECT_EQ(130, RectIn(label).right);  // W' = 392, one part of 130
    // The number box starts the value part, with its control id, spin button and slider.
    HWND box = first.GetNumberBox().GetHandle();
    EXPECT_EQ(kBoxId, ::GetDlgCtrlID(box));
    EXPECT_EQ(134, RectIn(box).left);
    EXPECT_EQ(0, RectIn(box).top);
    ASSERT_NE(nullptr, first.GetSlider());
    EXPECT_EQ(&first.GetNumberBox(), first.GetSlider()->buddy);

    // A row without a label id has no label, and its box still takes the value part, one row down.
    EXPECT_EQ(nullptr, unlabelled.GetLabel().GetHandle());
    EXPECT_EQ(134, RectIn(unlabelled.GetNumberBox().GetHandle()).left);
    EXPECT_EQ(height + 4, RectIn(unlabelled.GetNumberBox().GetHandle()).top);

    // A hidden row takes no room: the reset row goes right below the unlabelled row.
    first.Show(false);
    EXPECT_FALSE(first.IsVisible());
    EXPECT_FALSE(Visible(box));
    EXPECT_FALSE(Visible(first.GetSlider()->GetHandle()));
    cButtonProperty reset;
    ASSERT_TRUE(reset.Create(&panel));
    HWND button = reset.GetButton().GetHandle();
    EXPECT_EQ(IDC_RESET, ::GetDlgCtrlID(button));
    EXPECT_EQ(u"&Reset", TextOf(button));
    EXPECT_EQ(nullptr, reset.GetLabel().GetHandle());
    EXPECT_EQ(cRect(134, height + 4, 134 + 265, 2 * height + 4), RectIn(button));
    first.Show(true);
    EXPECT_TRUE(first.IsVisible());
    EXPECT_TRUE(Visible(box));

    EXPECT_EQ((std::vector<Window::cProperty*>{&first, &unlabelled, &reset}), panel.rows);
    // A row that goes leaves the list.
    {
        cNumberProperty passing;
        ASSERT_TRUE(passing.Create(0, kBoxId + 2, &panel));
        EXPECT_EQ(4u, panel.rows.size());
    }
    EXPECT_EQ(3u, panel.rows.size());
}

TEST_F(PropertyRowWindows, StartAtTheTopOfAPlainDialogUntilLaidOut)
{
    auto language = UiTest::UseLanguage(Korean().c_str(), English().c_str());
    Window::cDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
    RECT client{};
    ::GetClientRect(dialog.GetHandle(), &client);

    cNumberProperty number;
    cButtonProperty reset;
    ASSERT_TRUE(number.Create(IDC_FONT, kBoxId, &dialog));
    ASSERT_TRUE(reset.Create(&dialog));
    EXPECT_EQ(nullptr, number.owner);
    HWND box = number.GetNumberBox().GetHandle();
    HWND button = reset.GetButton().GetHandle();
    EXPECT_EQ(0, RectIn(box).top);
    EXPECT_EQ(0, RectIn(button).top);
    EXPECT_EQ(u"초기화(&R)", TextOf(button));
    EXPECT_EQ(u"글꼴(&F):", TextOf(number.GetLabel().GetHandle()));

    // The owner's layout: a 300-wide row and a 6-wide one, where nothing gets a negative width.
    const int32_t scroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int32_t k = ItemHeight();
    struct Case
    {
        int32_t width;
        cRect label, edit, slider, button;
    } cases[] = {
        {300, cRect(10, 40 + (22 - k) / 2, 107, 40 + (22 - k) / 2 + k), cRect(111, 40, std::max(111, 208 - scroll), 62),
         cRect(212, 40, 309, 62), cRect(111, 70, 309, 92)},
        {6, cRect(10, 40 + (22 - k) / 2, 10, 40 + (22 - k) / 2 + k), cRect(14, 40, 14, 62), cRect(18, 40, 18, 62),
         cRect(14, 70, 17, 92)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        number.SetRect(10, 40, 10 + c.width, 62);
        reset.SetRect(10, 70, 10 + c.width, 92);
        EXPECT_EQ(c.label, RectIn(number.GetLabel().GetHandle()));
        EXPECT_EQ(c.edit, RectIn(box));
        EXPECT_EQ(c.slider, RectIn(number.GetSlider()->GetHandle()));
        EXPECT_EQ(c.button, RectIn(button));
        // The spin button follows the edit.
        HWND spin = ::GetWindow(box, GW_HWNDNEXT);
        EXPECT_EQ(c.edit.right, RectIn(spin).left);
    }
    dialog.Destroy();
}

// A tree 300 x 400 on the host with three listed, captioned panels: "First" expanded (60 high),
// "Second" collapsed with a check box (50), "Third" expanded (40).
class PropertyTreeWindow : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(tree.Create(WS_EX_CONTROLPARENT, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 400,
                                &host, nullptr, nullptr));
        using namespace Window;
        const uint32_t listed = PanelHasCaption | PanelListed;
        Make(first, u"First", listed | PanelExpanded, 60);
        Make(second, u"Second", listed | PanelHasCheckBox, 50);
        Make(third, u"Third", listed | PanelExpanded, 40);
        // A size change lays the panels out.
        ::MoveWindow(tree.GetHandle(), 0, 0, 320, 400, TRUE);
        ch = tree.metrics.captionHeight;
    }
    void Make(cTestPanel& panel, const char16_t* caption, uint32_t flags, int32_t height)
    {
        panel.flags = flags;
        ASSERT_TRUE(panel.Create(0, caption, WS_CHILD, 0, 0, 100, height, &tree, nullptr, nullptr));
    }
    cPoint Centre(const cRect& r) const { return cPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void Press(UINT message, const cRect& part)
    {
        const cPoint p = Centre(part);
        ::SendMessageW(tree.GetHandle(), message, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }

    cPropertyTree tree;
    cTestPanel first, second, third;
    int32_t ch = 0;
};

TEST_F(PropertyTreeWindow, PanelsStackUnderCaptionsAndFold)
{
    EXPECT_EQ(Window::GetToolkitGlobals().skin->GetTallItemHeight(), ch);
    // Every panel is as wide as the client less twice the 16-pixel margin; collapsed ones hidden.
    struct Place
    {
        cTestPanel* panel;
        int32_t top;
        bool visible;
    };
    auto check = [&](const std::vector<Place>& places) {
        for (const Place& p : places) {
            SCOPED_TRACE(p.top);
            EXPECT_EQ(cRect(16, p.top, 304, p.top + RectIn(p.panel->GetHandle()).GetHeight()),
                      RectIn(p.panel->GetHandle()));
            EXPECT_EQ(p.visible, Visible(p.panel->GetHandle()));
        }
    };
    check({{&first, ch, true}, {&second, ch + 64 + ch, false}, {&third, ch + 64 + ch + 4 + ch, true}});
    // The document: three captions, two bodies and two spacings.
    EXPECT_EQ(3 * ch + 100 + 8, tree.GetDocumentRect().GetHeight());
    EXPECT_EQ(3 * ch + 100 + 8, tree.GetExtent().height);

    // The expander unfolds the second panel and moves the third below its body.
    const Window::cPropertyPanelParts parts = tree.GetPanelParts(second);
    EXPECT_EQ(PropertyHit::Expander, tree.HitTest(Centre(parts.expander).x, Centre(parts.expander).y).part);
    Press(WM_LBUTTONDOWN, parts.expander);
    EXPECT_NE(0u, second.flags & Window::PanelExpanded);
    check({{&first, ch, true}, {&second, ch + 64 + ch, true}, {&third, ch + 64 + ch + 54 + ch, true}});

    // A double click on the first caption's text folds it; one on its bar beside the text does not.
    const Window::cPropertyPanelParts firstParts = tree.GetPanelParts(first);
    EXPECT_EQ(&first, tree.HitTest(Centre(firstParts.text).x, Centre(firstParts.text).y).panel);
    Press(WM_LBUTTONDBLCLK, firstParts.text);
    EXPECT_EQ(0u, first.flags & Window::PanelExpanded);
    check({{&first, ch, false}, {&second, ch + 4 + ch, true}, {&third, ch + 4 + ch + 54 + ch, true}});
    const int32_t barX = (firstParts.expander.right + firstParts.text.left) / 2;
    ::SendMessageW(tree.GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(barX, Centre(firstParts.bar).y));
    EXPECT_EQ(0u, first.flags & Window::PanelExpanded);
    Press(WM_LBUTTONDBLCLK, firstParts.text);
    EXPECT_NE(0u, first.flags & Window::PanelExpanded);
}

TEST_F(PropertyTreeWindow, CheckBoxTellsThePanel)
{
    const Window::cPropertyPanelParts parts = tree.GetPanelParts(second);
    ASSERT_FALSE(parts.checkBox.IsEmpty());
    Press(WM_LBUTTONDOWN, parts.checkBox);
    EXPECT_NE(0u, second.flags & Window::PanelChecked);
    Press(WM_LBUTTONDOWN, parts.checkBox);
    EXPECT_EQ(0u, second.flags & Window::PanelChecked);
    EXPECT_EQ((std::vector<bool>{true, false}), second.changes);
    EXPECT_EQ(0u, second.flags & Window::PanelExpanded) << "the check box does not fold";
    // The first panel has no check box: the same place on its caption is text.
    const Window::cPropertyPanelParts firstParts = tree.GetPanelParts(first);
    EXPECT_TRUE(firstParts.checkBox.IsEmpty());
    const cPoint p(Centre(parts.checkBox).x, Centre(firstParts.bar).y);
    EXPECT_EQ(PropertyHit::Text, tree.HitTest(p.x, p.y).part);
    Press(WM_LBUTTONDOWN, cRect(p.x, p.y, p.x + 1, p.y + 1));
    EXPECT_TRUE(first.changes.empty());
}

TEST_F(PropertyTreeWindow, ReturnAndEscapeLeaveTheTree)
{
    Application::cWinApp* application = Window::GetToolkitGlobals().application;
    ASSERT_NE(nullptr, application);
    HWND savedMain = application->GetMainWindowHandle();
    cNumberProperty row;
    ASSERT_TRUE(row.Create(0, kBoxId, &first));
    HWND box = row.GetNumberBox().GetHandle();
    for (int32_t id : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(id);
        // Without a main window the command is taken and nothing moves.
        application->SetMainWindowHandle(nullptr);
        ::SetFocus(box);
        EXPECT_TRUE(tree.OnCommand(id, 0, nullptr));
        EXPECT_EQ(box, ::GetFocus());
        application->SetMainWindowHandle(Host());
        ::SendMessageW(tree.GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        EXPECT_EQ(Host(), ::GetFocus());
    }
    // Return typed in a row reaches the tree as command 1 through its dialog keys.
    ::SetFocus(box);
    MSG message{box, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(tree.PreTranslateMessage(&message));
    EXPECT_EQ(Host(), ::GetFocus());
    application->SetMainWindowHandle(savedMain);
    EXPECT_FALSE(tree.OnCommand(IDC_ADD, 0, nullptr));
}

TEST_F(PropertyTreeWindow, TreePanelHandsItsBarsToTheTree)
{
    Window::cPropertyTreePanel holder;
    ASSERT_TRUE(holder.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 120, &host, nullptr, nullptr));
    cPropertyTree& inner = holder.GetTree();
    const int32_t w = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(u"VeskPropertyTreePanel", std::u16string(holder.GetClassName()));
    EXPECT_EQ(cRect(0, 0, 240 - w, 120), RectIn(inner.GetHandle()));
    EXPECT_EQ(cRect(240 - w, 0, 240, 120), RectIn(holder.GetVerticalBar().GetHandle()));
    EXPECT_TRUE(Visible(holder.GetVerticalBar().GetHandle()));
    EXPECT_FALSE(Visible(holder.GetHorizontalBar().GetHandle()));
    EXPECT_EQ(&holder.GetVerticalBar(), inner.GetAttachedBar(1));
    EXPECT_EQ(&holder.GetHorizontalBar(), inner.GetAttachedBar(0));
    EXPECT_NE(0, ::GetWindowLongPtrW(inner.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);

    // A panel taller than the tree gives the attached bar a range.
    cTestPanel tall;
    tall.flags = Window::PanelHasCaption | Window::PanelListed | Window::PanelExpanded;
    ASSERT_TRUE(tall.Create(0, u"Tall", WS_CHILD, 0, 0, 50, 300, &inner, nullptr, nullptr));
    holder.margins = cRect(4, 0, 0, 0);
    ::MoveWindow(holder.GetHandle(), 0, 0, 260, 120, TRUE);
    EXPECT_EQ(cRect(4, 0, 260 - w, 120), RectIn(inner.GetHandle()));
    EXPECT_EQ(inner.metrics.captionHeight + 300, inner.GetDocumentRect().GetHeight());
    EXPECT_GT(holder.GetVerticalBar().GetInfo().nMax, int(holder.GetVerticalBar().GetInfo().nPage));
    // Scrolling moves the panel up by the position.
    ::SendMessageW(inner.GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_TRUE(UiTest::PumpUntil([&] { return inner.GetScrollPos(1) == 10; }));
    EXPECT_EQ(inner.metrics.captionHeight - 10, RectIn(tall.GetHandle()).top);
}

TEST_F(PropertyTreeWindow, PaintedOnTheFaceWithTheExpanderInFaceText)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    const Painter::cPicture picture = UiTest::RenderClient(tree.GetHandle());
    ASSERT_FALSE(picture.IsEmpty());
    auto entry = [&](const cPoint& p) {
        return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, p.x, p.y)));
    };
    const std::string face = cColorSet::NameOf(cColorSet::Face);
    const std::string faceText = cColorSet::NameOf(cColorSet::FaceText);
    // The margins left and right of the captions and the area below the last panel.
    EXPECT_EQ(face, entry(cPoint(4, 4)));
    EXPECT_EQ(face, entry(cPoint(310, 200)));
    EXPECT_EQ(face, entry(cPoint(150, 395)));
    // The expanded first panel's arrow points down, the collapsed second one's right: both solid
    // at their centroids, a pixel above or left of the square's centre.
    const cPoint down = Centre(tree.GetPanelParts(first).expander);
    EXPECT_EQ(faceText, entry(cPoint(down.x, down.y - 1)));
    const cPoint right = Centre(tree.GetPanelParts(second).expander);
    EXPECT_EQ(faceText, entry(cPoint(right.x - 1, right.y)));
    // Beside the glyph the caption band shows.
    EXPECT_NE(faceText, entry(cPoint(down.x, down.y + 4)));
}

TEST_F(PropertyTreeWindow, Gallery)
{
    auto language = UiTest::UseLanguage(English().c_str());
    cNumberProperty width, height;
    ASSERT_TRUE(width.Create(IDC_FONT, kBoxId, &first));
    ASSERT_TRUE(height.Create(IDC_COLOR, kBoxId + 1, &first));
    second.flags |= Window::PanelChecked;
    // The gallery shows two panels: the first open with rows and a check box, the second closed.
    third.Destroy();
    first.flags |= Window::PanelHasCheckBox;
    ::MoveWindow(tree.GetHandle(), 0, 0, 320, 200, TRUE);
    ::UpdateWindow(tree.GetHandle());
    PainterTest::DumpPng("propertytree", UiTest::RenderTree(tree.GetHandle()));
}

TEST_F(PropertyRowWindows, Gallery)
{
    struct Language
    {
        const char* name;
        const char16_t* current;
        const char16_t* fallback;
    } languages[] = {{"property-rows-en", English().c_str(), nullptr},
                     {"property-rows-ko", Korean().c_str(), English().c_str()}};
    for (const Language& language : languages) {
        auto scope = UiTest::UseLanguage(language.current, language.fallback);
        Window::cDialog dialog;
        ASSERT_TRUE(dialog.CreateModeless(IDD_OPTION, &host));
        cNumberProperty number;
        cButtonProperty reset;
        ASSERT_TRUE(number.Create(IDC_FONT, kBoxId, &dialog));
        ASSERT_TRUE(reset.Create(&dialog));
        number.GetNumberBox().SetRange(0, 100);
        number.GetNumberBox().SetValue(40, false);
        RECT client{};
        ::GetClientRect(dialog.GetHandle(), &client);
        const int32_t h = number.rowHeight;
        number.SetRect(8, 10, client.right - 8, 10 + h);
        reset.SetRect(8, 14 + h, client.right - 8, 14 + 2 * h);
        ::ShowWindow(dialog.GetHandle(), SW_SHOWNOACTIVATE);
        PainterTest::DumpPng(language.name, UiTest::RenderClientTree(dialog.GetHandle()));
        dialog.Destroy();
    }
}

}  // namespace
